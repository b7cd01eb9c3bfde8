/*
 * Packs messages into length-prefixed frames and cuts received bytes back into payloads.
 */
#include "net/wire.h"

namespace {
constexpr size_t kLengthField = 2;
}

ByteBuffer TextPayload(int id, std::string_view text) {
  ByteBuffer payload;
  payload.WriteShort(id);
  payload.WriteByte(static_cast<uint8_t>(BodyKind::Text));
  payload.WriteString(text);
  return payload;
}

std::string Framed(std::string_view payload) {
  ByteBuffer frame;
  frame.WriteBytes(payload);
  return frame.ToBytes();
}

std::string TextFrame(int id, std::string_view text) { return Framed(TextPayload(id, text).ToBytes()); }

void FrameReader::Append(std::string_view bytes) {
  // What Next has handed out is dropped here, so a run of Next calls moves an offset and does not
  // shift the string.
  m_Bytes.erase(0, m_Consumed);
  m_Consumed = 0;
  m_Bytes += bytes;
}

std::optional<ByteBuffer> FrameReader::Next() {
  if (RemainingBytes() <= kLengthField) return std::nullopt;
  const size_t length = ByteBuffer(m_Bytes.substr(m_Consumed, kLengthField)).ReadShort();
  // With a length of 5, seven bytes must be there. Until then nothing is consumed, and a later
  // call reads the length again.
  if (length > RemainingBytes() - kLengthField) return std::nullopt;
  m_Consumed += kLengthField + length;
  return ByteBuffer(m_Bytes.substr(m_Consumed - length, length));
}
