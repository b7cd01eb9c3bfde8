// Reads any bytes as a picture: as one from outside (a photo, a downloaded head picture), which is checked before it is
// kept, and as one of the game's own, which is decoded when it is first drawn. A picture either decodes to the size
// that its header claimed, which sprites are cut to, or is refused with `std::runtime_error`. No header may make it
// reserve more than the bearable size. Since a PNG whose checksums are wrong goes no further than its first chunk, each
// input is also tried with them put right.

#include "engine/draw/texture.h"
#include "fuzz.h"

namespace {

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xffffffff;
  for (const char byte : bytes) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xedb88320 : 0);
  }
  return ~crc;
}

/// Gives each whole chunk of a PNG the checksum of its type and data.
std::string WithPngChecksums(std::string png) {
  constexpr size_t kSignature = 8, kLength = 4, kType = 4, kChecksum = 4;
  const auto bigEndian = [&](size_t at) {
    return uint32_t{static_cast<uint8_t>(png[at])} << 24 | uint32_t{static_cast<uint8_t>(png[at + 1])} << 16 |
           uint32_t{static_cast<uint8_t>(png[at + 2])} << 8 | static_cast<uint8_t>(png[at + 3]);
  };
  for (size_t at = kSignature; at + kLength + kType <= png.size();) {
    const size_t data = bigEndian(at);
    const size_t end = at + kLength + kType + data;
    if (data > png.size() || end + kChecksum > png.size()) break;
    const uint32_t crc = Crc32(std::string_view(png).substr(at + kLength, kType + data));
    for (int i = 0; i < 4; ++i) png[end + i] = static_cast<char>(crc >> (24 - 8 * i));
    at = end + kChecksum;
  }
  return png;
}

void ExpectDecodedAsClaimed(const Texture& texture) {
  try {
    const Bitmap bitmap = texture.Decode();
    FUZZ_EXPECT(bitmap.width == texture.Width() && bitmap.height == texture.Height());
    FUZZ_EXPECT(bitmap.pixels.size() == static_cast<size_t>(bitmap.width) * bitmap.height);
  } catch (const std::runtime_error&) {
    return;
  }
}

void Check(const std::string& bytes) {
  ExpectDecodedAsClaimed(*Texture::FromBytes(bytes, "fuzz"));
  if (const TextureRef outside = Texture::TryDecode(bytes)) {
    FUZZ_EXPECT(outside->Width() > 0 && outside->Height() > 0);
    ExpectDecodedAsClaimed(*outside);
    // What the head picture chooser makes of a photo.
    FUZZ_EXPECT(Texture::TryDecode(outside->SquareThumbnail(16)->EncodeJpeg()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzBytes(data, size);
  Check(bytes);
  if (bytes.starts_with("\x89PNG")) Check(WithPngChecksums(bytes));
  return 0;
}
