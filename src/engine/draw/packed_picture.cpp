/*
 * Packs a bitmap into bytes and unpacks it again. Encoding turns rows into differences before
 * compressing them; decoding decompresses first and then sums the rows up, skipping the header
 * unread.
 */
#include "engine/draw/packed_picture.h"

#include <zstd.h>

#include <stdexcept>

namespace {

constexpr int kCompressionLevel = 9;
constexpr size_t kHeaderSize = PackedPicture::kSignature.size() + 2 * sizeof(uint32_t);

size_t BytesOf(const Bitmap& bitmap) { return bitmap.pixels.size() * sizeof(Pixel); }

// Needs `y` of at least 1. Bytes wrap around, so nothing is lost: 3 less 5 is kept as 254, and 254
// plus 5 gives 3 again.
template <class Combine>
void CombineWithRowAbove(Bitmap& bitmap, int y, Combine combine) {
  auto* row = reinterpret_cast<uint8_t*>(bitmap.Row(y));
  const size_t length = bitmap.width * sizeof(Pixel);
  std::transform(row, row + length, row - length, row, combine);
}

}  // namespace

std::string PackedPicture::Encode(Bitmap bitmap) {
  std::string bytes(kSignature);
  for (const int side : {bitmap.width, bitmap.height}) {
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(side >> shift);
  }
  // From the bottom up, so that the row above still holds its own pixels when it is subtracted.
  for (int y = bitmap.height - 1; y > 0; --y) CombineWithRowAbove(bitmap, y, std::minus<uint8_t>());

  const size_t room = ZSTD_compressBound(BytesOf(bitmap));
  bytes.resize(kHeaderSize + room);
  const size_t size =
      ZSTD_compress(&bytes[kHeaderSize], room, bitmap.pixels.data(), BytesOf(bitmap), kCompressionLevel);
  if (ZSTD_isError(size)) throw std::runtime_error(std::string("cannot encode a picture: ") + ZSTD_getErrorName(size));
  return bytes.substr(0, kHeaderSize + size);
}

Bitmap PackedPicture::Decode(std::string_view bytes, int width, int height, Pixels spare) {
  if (bytes.size() < kHeaderSize) return {};
  bytes.remove_prefix(kHeaderSize);
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels = std::move(spare);
  bitmap.pixels.resize(static_cast<size_t>(width) * height);
  // An error code is a huge number, so this one comparison catches errors as well as a frame that
  // is too short.
  if (ZSTD_decompress(bitmap.pixels.data(), BytesOf(bitmap), bytes.data(), bytes.size()) != BytesOf(bitmap)) return {};
  // From the top down, as each row needs the one above already restored.
  for (int y = 1; y < height; ++y) CombineWithRowAbove(bitmap, y, std::plus<uint8_t>());
  return bitmap;
}
