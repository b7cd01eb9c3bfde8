/*
 * Keeps typed values in one byte string with a cursor. The writers encode and pass through `Put`,
 * the readers pass through `Take` and decode, and those two check the mode. The bytes carry no
 * type marks, so values have to be read in the order and widths in which they were written.
 */
#include "net/byte_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

using enum std::endian;

// Copies the value in the machine's byte order and reverses it if the other is wanted: the short
// 0x0102 becomes 02 01 in little-endian, and the float 1 becomes 3F 80 00 00 in big-endian.
template <class T>
std::string Encode(T value, std::endian order) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  if (order != native) std::ranges::reverse(bytes);
  return bytes;
}

// `encoded` must hold exactly as many bytes as T; the readers see to that with the counts they
// take.
template <class T>
T Decode(std::string_view encoded, std::endian order) {
  std::string bytes(encoded);
  if (order != native) std::ranges::reverse(bytes);
  T value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

/// What a lead byte asks of its UTF-8 sequence. The range of the second byte rules out overlong forms, surrogates
/// and code points above U+10FFFF.
struct SequenceRule {
  size_t length;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
};

SequenceRule RuleFor(uint8_t lead) {
  if (lead < 0x80) return {1};
  // Length 0 marks a byte that cannot begin a sequence. `RepairUtf8` never matches it, so it
  // replaces that single byte.
  if (lead < 0xC2 || lead > 0xF4) return {0};
  if (lead < 0xE0) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead < 0xF0) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {4};
}

std::string RepairUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    SequenceRule rule = RuleFor(bytes.front());
    size_t good = 1;
    for (; good < std::min(rule.length, bytes.size()); ++good) {
      const uint8_t next = bytes[good];
      if (next < rule.low || next > rule.high) break;
      // Only the second byte has a special range; the later ones fall back to 0x80 to 0xBF.
      rule = {rule.length};
    }
    // For E2 82 41 the third byte breaks off the sequence, so E2 82 becomes one U+FFFD and 41 is
    // then read afresh as "A". A sequence cut short by the end is replaced in the same way.
    text += good == rule.length ? bytes.substr(0, good) : "\uFFFD";
    bytes.remove_prefix(good);
  }
  return text;
}

}  // namespace

void ByteBuffer::WriteByte(uint8_t value) { Put(Encode(value, little)); }
void ByteBuffer::WriteShort(uint16_t value) { Put(Encode(value, little)); }
void ByteBuffer::WriteInt(int32_t value) { Put(Encode(value, little)); }
void ByteBuffer::WriteUInt(uint32_t value) { Put(Encode(value, little)); }
void ByteBuffer::WriteLong(int64_t value) { Put(Encode(value, little)); }
void ByteBuffer::WriteFloat(float value) { Put(Encode(value, big)); }
void ByteBuffer::WriteDouble(double value) { Put(Encode(value, big)); }

void ByteBuffer::WriteBytes(std::string_view bytes) {
  WriteCount(bytes.size());
  Put(bytes);
}

void ByteBuffer::WriteCount(size_t count) {
  if (count > kMaxCount) throw std::length_error("a count of " + std::to_string(count) + " does not fit in 16 bits");
  WriteShort(static_cast<uint16_t>(count));
}

uint8_t ByteBuffer::ReadByte() { return Take(1).front(); }
uint16_t ByteBuffer::ReadShort() { return Decode<uint16_t>(Take(2), little); }
int32_t ByteBuffer::ReadInt() { return Decode<int32_t>(Take(4), little); }
int64_t ByteBuffer::ReadLong() { return Decode<int64_t>(Take(8), little); }
float ByteBuffer::ReadFloat() { return Decode<float>(Take(4), big); }
double ByteBuffer::ReadDouble() { return Decode<double>(Take(8), big); }
// The count is in bytes before the repair, which can lengthen the text: one bad byte becomes
// three.
std::string ByteBuffer::ReadString() { return RepairUtf8(Take(ReadShort())); }
std::string ByteBuffer::ReadBytes() { return std::string(Take(ReadShort())); }
// Counts from the whole length and not from the cursor, so it fits only right after the leading 4
// bytes. Further on it throws `EndOfData`, as it does for fewer than 4 bytes, where the
// subtraction wraps to a huge count.
std::string ByteBuffer::ReadAllBytes() { return std::string(Take(m_Bytes.size() - sizeof(int32_t))); }

std::string ByteBuffer::ToBytes() const {
  Flush();
  return m_Bytes;
}

void ByteBuffer::Close() {
  m_Bytes = std::string();
  m_Mode = Mode::Closed;
}

void ByteBuffer::Require(Mode mode) const {
  if (m_Mode == mode) return;
  throw std::logic_error(mode == Mode::Writing ? "not an open writing buffer" : "not an open reading buffer");
}

void ByteBuffer::Put(std::string_view bytes) {
  Require(Mode::Writing);
  // Overwrites at the cursor and grows the string at its end. After `Reset` on 6 bytes, `WriteInt`
  // replaces the first 4 and leaves the last 2.
  m_Bytes.replace(m_Position, bytes.size(), bytes);
  m_Position += bytes.size();
}

std::string_view ByteBuffer::Take(size_t count) {
  Require(Mode::Reading);
  // Compares with what is left, because adding `count` to the position could wrap. The position
  // never passes the end of a reading buffer.
  if (count > m_Bytes.size() - m_Position) throw EndOfData();
  m_Position += count;
  // The view points into `m_Bytes`, so it has to be used or copied before the buffer changes or
  // closes.
  return std::string_view(m_Bytes).substr(m_Position - count, count);
}
