/*
 * Fixes the byte layout of ByteBuffer and of the stream frames built from it. Values are written
 * and compared with literal hex before they are read back, so a mistake made the same way in
 * writer and reader still shows. Further tests cover sizes that do not fit, data that ends early,
 * malformed UTF-8, and frames that arrive in pieces.
 */
#include "net/wire.h"

#include "support/engine_test.h"
#include "support/hex.h"

TEST(ByteBuffer, IntegersAreLittleEndianAndRealsBigEndian) {
  ByteBuffer out;
  out.WriteByte(7);
  out.WriteShort(0x1234);
  out.WriteInt(1);
  out.WriteUInt(0xFFFFFFFE);
  out.WriteLong(-1);
  out.WriteFloat(1);
  out.WriteDouble(1);
  out.WriteString("");
  out.WriteString("é");
  // Raw bytes get the same two-byte length in front as strings do, hence the 02 00 before 00 FF.
  out.WriteBytes(Hex("00 FF"));
  ASSERT_EQ(out.ToBytes(), Hex("07  34 12  01 00 00 00  FE FF FF FF  FF FF FF FF FF FF FF FF  3F 80 00 00 "
                               "3F F0 00 00 00 00 00 00  00 00  02 00 C3 A9  02 00 00 FF"));

  ByteBuffer in(out.ToBytes());
  EXPECT_EQ(in.ReadByte(), 7);
  EXPECT_EQ(in.ReadShort(), 0x1234);
  EXPECT_EQ(in.ReadInt(), 1);
  // ReadInt is signed, so the 0xFFFFFFFE written with WriteUInt comes back as -2.
  EXPECT_EQ(in.ReadInt(), -2);
  EXPECT_EQ(in.ReadLong(), -1);
  EXPECT_EQ(in.ReadFloat(), 1);
  EXPECT_EQ(in.ReadDouble(), 1);
  EXPECT_EQ(in.ReadString(), "");
  EXPECT_EQ(in.ReadString(), "é");
  EXPECT_EQ(in.ReadBytes(), Hex("00 FF"));
  EXPECT_THROW(in.ReadByte(), EndOfData);
}

TEST(ByteBuffer, RefusesWhatDoesNotFitAndWhatIsNotThere) {
  ByteBuffer out;
  EXPECT_THROW(out.WriteString(std::string(65536, 'x')), std::length_error);
  out.WriteString(std::string(40000, 'x'));
  // 40000 is 0x9C40, beyond the range of a signed short; the length has to be read as unsigned or
  // it would turn negative.
  EXPECT_EQ(out.ToBytes().substr(0, 3), Hex("40 9C 78"));
  EXPECT_EQ(ByteBuffer(out.ToBytes()).ReadString().size(), 40000u);

  EXPECT_THROW(ByteBuffer(Hex("01 02 03")).ReadInt(), EndOfData);
  EXPECT_THROW(ByteBuffer(Hex("05 00 61")).ReadString(), EndOfData);
  EXPECT_THROW(ByteBuffer(Hex("01")).ReadAllBytes(), EndOfData);
  // A buffer made for writing cannot be read; its bytes have to go into a new one first.
  EXPECT_THROW(out.ReadByte(), std::logic_error);
}

TEST(ByteBuffer, RepairsMalformedText) {
  // A cut-off sequence becomes one replacement character and the byte after it survives, as in E2
  // 82 61. Bytes that cannot start or continue a sequence are replaced one by one, so the encoded
  // surrogate ED A0 80 gives three.
  const std::pair<const char*, const char*> cases[] = {{"F0 9F 8E B1", "🎱"},      {"61 FF 62", "a\uFFFDb"},
                                                       {"E2 82 61", "\uFFFDa"},   {"61 C3", "a\uFFFD"},
                                                       {"C0 80", "\uFFFD\uFFFD"}, {"ED A0 80", "\uFFFD\uFFFD\uFFFD"}};
  for (const auto& [bytes, text] : cases) {
    ByteBuffer out;
    out.WriteBytes(Hex(bytes));
    EXPECT_EQ(ByteBuffer(out.ToBytes()).ReadString(), text) << bytes;
  }
}

TEST(Wire, AFrameIsALengthAnIdAKindAndACountedBody) {
  EXPECT_EQ(TextFrame(5, ""), Hex("05 00 05 00 00 00 00"));
  // Two length bytes plus the largest payload they can express. Id, kind and body length take 5
  // bytes of it, which leaves 65530 for the text.
  EXPECT_EQ(TextFrame(1, std::string(kMaxMessageText, 'x')).size(), 2u + 65535);
  EXPECT_THROW(TextFrame(1, std::string(kMaxMessageText + 1, 'x')), std::length_error);
}

TEST(Wire, FramesSurviveEverySplitOfTheStream) {
  const std::vector<std::string> texts = {"{}", "", "a longer one"};
  std::string stream;
  for (const std::string& text : texts) stream += TextFrame(7, text);

  // The stream is 9 + 7 + 19 = 35 bytes, and each pair of cut positions is tried, including cuts
  // that leave a piece empty.
  for (size_t first = 0; first <= stream.size(); ++first) {
    for (size_t second = first; second <= stream.size(); ++second) {
      FrameReader reader;
      std::vector<std::string> received;
      for (const auto& piece : {stream.substr(0, first), stream.substr(first, second - first), stream.substr(second)}) {
        reader.Append(piece);
        // One piece can complete several frames, so the reader is drained before the next piece is
        // added.
        while (auto payload = reader.Next()) {
          payload->ReadShort();
          payload->ReadByte();
          received.push_back(payload->ReadString());
        }
      }
      ASSERT_EQ(received, texts) << "split at " << first << " and " << second;
    }
  }
}
