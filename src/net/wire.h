#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/byte_buffer.h"

/// The wire format, shared with the server. A frame is a 16-bit length and that many bytes of payload; a payload is
/// a 16-bit message id, a `BodyKind` byte and a counted body.

enum class BodyKind : uint8_t { Text = 0, Bytes = 1 };

/// The longest text that fits in a frame beside its id, kind and count.
constexpr size_t kMaxMessageText = ByteBuffer::kMaxCount - 5;

/// These throw `std::length_error` for what does not fit.
ByteBuffer TextPayload(int id, std::string_view text);
std::string Framed(std::string_view payload);
std::string TextFrame(int id, std::string_view text);

/// Cuts a stream of bytes, however it was split on the way, back into payloads.
class FrameReader {
 public:
  void Append(std::string_view bytes);
  /// The next whole payload, as a reading buffer.
  std::optional<ByteBuffer> Next();

 private:
  size_t RemainingBytes() const { return m_Bytes.size() - m_Consumed; }

  std::string m_Bytes;
  size_t m_Consumed = 0;
};
