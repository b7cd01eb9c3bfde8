// Feeds a peer's byte stream to the frame reader in pieces, as reads would bring it, and decodes each payload as the
// link does. The first byte of the input chooses how the rest is split.

#include <vector>

#include "core/json.h"
#include "fuzz.h"
#include "net/wire.h"

namespace {

std::string Bytes(ByteBuffer buffer) {
  std::string bytes;
  while (!buffer.AtEnd()) bytes += static_cast<char>(buffer.ReadByte());
  return bytes;
}

std::vector<std::string> Payloads(std::string_view stream, size_t piece) {
  FrameReader reader;
  std::vector<std::string> payloads;
  for (size_t at = 0; at < stream.size(); at += piece) {
    reader.Append(stream.substr(at, piece));
    while (auto payload = reader.Next()) payloads.push_back(Bytes(std::move(*payload)));
  }
  return payloads;
}

/// What the link does with a payload; any other failure than a body cut short is a fault.
void Deliver(const std::string& payload) {
  ByteBuffer buffer(payload);
  try {
    buffer.ReadShort();
    const uint8_t kind = buffer.ReadByte();
    if (kind == static_cast<uint8_t>(BodyKind::Bytes)) buffer.ReadBytes();
    if (kind != static_cast<uint8_t>(BodyKind::Text)) return;
    const std::string text = buffer.ReadString();
    const Json reply = JsonExtensions::DecodeJson(text);
    JsonExtensions::GetInt(reply, "Code");
    // What was read is sent on unchanged, and then reads back the same.
    ByteBuffer resent(TextPayload(9, text).ToBytes());
    resent.ReadShort();
    resent.ReadByte();
    FUZZ_EXPECT(resent.ReadString() == text);
  } catch (const EndOfData&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string stream = FuzzBytes(data + 1, size - 1);
  const std::vector<std::string> whole = Payloads(stream, std::max<size_t>(stream.size(), 1));
  FUZZ_EXPECT(Payloads(stream, 1 + data[0] % 7) == whole);
  size_t framed = 0;
  for (const std::string& payload : whole) {
    FUZZ_EXPECT(Framed(payload).substr(2) == payload);
    framed += payload.size() + 2;
    Deliver(payload);
  }
  FUZZ_EXPECT(framed <= stream.size());
  return 0;
}
