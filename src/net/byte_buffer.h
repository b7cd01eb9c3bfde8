#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// A read went past the last byte.
class EndOfData : public std::runtime_error {
 public:
  EndOfData() : std::runtime_error("unexpected end of data") {}
};

/// The encoder and decoder of every binary format the game owns: messages, tables and record files.
/// Integers are little-endian, reals big-endian, and texts and byte arrays follow a 16-bit byte count.
/// A buffer either writes or reads; using it the other way, or after `Close`, throws `std::logic_error`.
class ByteBuffer {
 public:
  /// The longest text or byte array. Writing a longer one throws `std::length_error` and appends nothing.
  static constexpr size_t kMaxCount = UINT16_MAX;

  /// A writing buffer.
  ByteBuffer() = default;
  /// A reading buffer.
  explicit ByteBuffer(std::string bytes) : m_Bytes(std::move(bytes)), m_Mode(Mode::Reading) {}

  void WriteByte(uint8_t value);
  void WriteShort(uint16_t value);
  void WriteInt(int32_t value);
  void WriteUInt(uint32_t value);
  void WriteLong(int64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  void WriteString(std::string_view text) { WriteBytes(text); }
  void WriteBytes(std::string_view bytes);
  /// The count in front of an array.
  void WriteCount(size_t count);

  uint8_t ReadByte();
  uint16_t ReadShort();
  int32_t ReadInt();
  int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  /// Always valid UTF-8: malformed sequences become U+FFFD.
  std::string ReadString();
  std::string ReadBytes();
  /// `dataLength` - 4 bytes: all that follows a leading 32-bit value.
  std::string ReadAllBytes();

  int readPos() const { return static_cast<int>(m_Position); }
  int dataLength() const { return m_Mode == Mode::Reading ? static_cast<int>(m_Bytes.size()) : 0; }
  bool AtEnd() const { return readPos() >= dataLength(); }

  void Reset() { m_Position = 0; }
  std::string ToBytes() const;
  /// Writes are never held back, so this only checks that the buffer is a writing one.
  void Flush() const { Require(Mode::Writing); }
  void Close();

 private:
  enum class Mode { Writing, Reading, Closed };

  void Require(Mode mode) const;
  void Put(std::string_view bytes);
  std::string_view Take(size_t count);

  std::string m_Bytes;
  size_t m_Position = 0;
  Mode m_Mode = Mode::Writing;
};
