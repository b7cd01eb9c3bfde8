// Reads bytes as each kind of record file, as the record store does on first use, and checks that the whole records
// it keeps are written back byte for byte, so that a damaged file costs only its broken tail.

#include "data/history_records.h"
#include "data/puzzle_record.h"
#include "fuzz.h"

namespace {

template <class Record>
void ReadAndWriteBack(const std::string& bytes) {
  RecordList<Record> records;
  const size_t whole = ReadWholeRecords(bytes, [&](ByteBuffer& buffer) {
    auto record = std::make_shared<Record>();
    record->ReadLine(buffer);
    records.push_back(std::move(record));
  });
  FUZZ_EXPECT(whole <= bytes.size());
  ByteBuffer written;
  for (const auto& record : records) record->WriteLine(written);
  // A time may be written with fewer digits than it was read with ("007" is 7), so compare what the records hold.
  RecordList<Record> again;
  const std::string rewritten = written.ToBytes();
  FUZZ_EXPECT(ReadWholeRecords(rewritten, [&](ByteBuffer& buffer) {
                auto record = std::make_shared<Record>();
                record->ReadLine(buffer);
                again.push_back(std::move(record));
              }) == rewritten.size());
  FUZZ_EXPECT(again.size() == records.size());
  ByteBuffer writtenAgain;
  for (const auto& record : again) record->WriteLine(writtenAgain);
  FUZZ_EXPECT(writtenAgain.ToBytes() == rewritten);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzBytes(data, size);
  ReadAndWriteBack<PlayGameRecoder>(bytes);
  ReadAndWriteBack<PlayerEventRcoder>(bytes);
  ReadAndWriteBack<PlazzRecoder>(bytes);
  ReadAndWriteBack<RelationRecoder>(bytes);
  return 0;
}
