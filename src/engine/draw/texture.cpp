/*
 * Keeps a picture in its encoded form and learns only its size when the texture is made, by
 * parsing the header without the image library. Sides of 0 mark a header that was not understood
 * or a size beyond the limits, and the decoding paths for PNG and JPEG start from that. Load then
 * insists that the decoded surface has the header's size, so limits checked on a few bytes also
 * hold for the pixels. Saving goes the other way, from a bitmap through an in-memory SDL stream to
 * a string.
 */
#include "engine/draw/texture.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <atomic>

#include <optional>
#include "engine/base/files.h"
#include "engine/draw/packed_picture.h"
#include "engine/draw/surface.h"

namespace {

// Enough for a phone's photo. A small file can claim any size, so this is checked before decoding.
constexpr int64_t kMostPixels = 26'000'000;
constexpr int64_t kLongestSide = 16384;
constexpr uintmax_t kLargestFile = 32 << 20;

struct PictureSize {
  int64_t width = 0;
  int64_t height = 0;
};

// Bytes past the end count as 0, so callers may read a truncated header without checking its
// length. The bytes 01 02 give 258.
int64_t BigEndian(std::string_view bytes, size_t at, size_t length) {
  int64_t value = 0;
  for (size_t i = at; i < at + length; ++i)
    value = value << 8 | (i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0);
  return value;
}

// Walks the segments that follow the two signature bytes. A segment's length counts its own two
// bytes but not the two of the marker: one at 2 with length 16 leads to 20. Running off the end
// reads 0, which ends the loop.
PictureSize JpegSize(std::string_view bytes) {
  for (size_t at = 2; BigEndian(bytes, at, 1) == 0xff;) {
    const int64_t marker = BigEndian(bytes, at + 1, 1);
    const bool startsFrame = marker >= 0xc0 && marker <= 0xc2;
    // Marker, length and sample precision take five bytes; the height comes next, before the
    // width.
    if (startsFrame) return {BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xda)) break;  // No header segment.
    // A marker may be preceded by extra 0xff bytes, which are skipped one at a time.
    at += marker == 0xff ? 1 : 2 + BigEndian(bytes, at + 2, 2);
  }
  return {};
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8";

PictureSize SizeInHeader(std::string_view bytes) {
  if (bytes.starts_with(PackedPicture::kSignature)) return {BigEndian(bytes, 4, 4), BigEndian(bytes, 8, 4)};
  // After the 8 signature bytes come the first chunk's length and type, 4 bytes each, so the width
  // starts at 16.
  if (bytes.starts_with(kPngSignature)) return {BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
  return bytes.starts_with(kJpegSignature) ? JpegSize(bytes) : PictureSize{};
}

/// Null unless it is the kind of picture that its header names, with the size that the header gave. Left to guess,
/// the image library would decode whatever other format it finds in the bytes, at whatever size that one claims.
Surface Load(const std::string& encoded, int width, int height) {
  SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  Surface surface(encoded.starts_with(kPngSignature)    ? IMG_LoadPNG_RW(stream)
                  : encoded.starts_with(kJpegSignature) ? IMG_LoadJPG_RW(stream)
                                                        : nullptr);
  SDL_RWclose(stream);
  if (surface && (surface->w != width || surface->h != height)) surface.reset();
  return surface;
}

/// Collects what `save` writes to an SDL stream.
template <class Save>
std::string Encode(const Bitmap& bitmap, Save save) {
  std::string bytes;
  SDL_RWops stream{};
  stream.hidden.unknown.data1 = &bytes;
  // The position is always reported as 0 and writes only append, so this serves encoders that
  // write from front to back. The stream has no close function, which is why the savers pass false
  // for closing it.
  stream.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
  stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  if (save(ToSurface(bitmap).get(), &stream) != 0) {
    throw std::runtime_error(fmt::format("cannot encode a picture: {}", IMG_GetError()));
  }
  return bytes;
}

}  // namespace

Texture::Texture(std::string encoded, std::string name) : m_Encoded(std::move(encoded)), m_Name(std::move(name)) {
  static std::atomic<uint64_t> lastId = 0;
  // Atomic, so textures made on several threads still get different ids.
  m_Id = ++lastId;
  const auto [width, height] = SizeInHeader(m_Encoded);
  // The side is tested first: two 32-bit fields could overflow the product. 6000 by 4000 passes
  // with 24,000,000 pixels, while 6000 by 5000 has 30,000,000 and leaves both sides 0.
  if (std::max(width, height) > kLongestSide || width * height > kMostPixels) return;
  m_Width = static_cast<int>(width);
  m_Height = static_cast<int>(height);
}

TextureRef Texture::FromBytes(std::string encoded, std::string name) {
  return TextureRef(new Texture(std::move(encoded), std::move(name)));
}

std::optional<std::string> Texture::ReadFile(const std::filesystem::path& file) {
  try {
    return Files::Read(file, kLargestFile);
  } catch (const std::system_error&) {
    return {};
  }
}

TextureRef Texture::FromFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadFile(file);
  if (!bytes) throw std::runtime_error("cannot read the picture " + file.string());
  return FromBytes(std::move(*bytes), file);
}

TextureRef Texture::FromBitmap(const Bitmap& bitmap) { return FromBytes(::EncodePng(bitmap)); }

TextureRef Texture::TryDecode(std::string encoded) {
  const TextureRef texture = FromBytes(std::move(encoded));
  // The trial decoding is thrown away and the texture keeps only the encoded bytes. Load returns
  // null for a PackedPicture, so that format is refused here.
  return texture->m_Width > 0 && Load(texture->m_Encoded, texture->m_Width, texture->m_Height) ? texture : nullptr;
}

TextureRef Texture::TryDecodeFile(const std::filesystem::path& file) { return TryDecode(ReadFile(file).value_or("")); }

Bitmap Texture::Decode(Pixels spare) const {
  Bitmap bitmap;
  if (m_Encoded.starts_with(PackedPicture::kSignature)) {
    bitmap = PackedPicture::Decode(m_Encoded, m_Width, m_Height, std::move(spare));
  } else if (m_Width > 0) {
    bitmap = ToBitmap(Load(m_Encoded, m_Width, m_Height));
  }
  if (bitmap.pixels.empty()) throw std::runtime_error(fmt::format("the picture \"{}\" is broken or too large", m_Name));
  return bitmap;
}

TextureRef Texture::SquareThumbnail(int side) const {
  const float kept = std::min(m_Width, m_Height);
  // For 640 by 480 the kept side is 480: columns 80 to 560 and rows 0 to 480.
  const auto middle = [&](int length) { return Stretch{(length - kept) / 2, (length + kept) / 2, side}; };
  return FromBitmap(Resample(Decode(), middle(m_Width), middle(m_Height)));
}

std::string Texture::EncodeJpeg(int quality) const {
  Bitmap overWhite = Decode();
  // Colours are premultiplied, so no channel exceeds alpha and adding 255 minus alpha to all four
  // cannot carry into the next. Half-transparent black, 0x80000000, gains 0x7f per channel and
  // becomes 0xff7f7f7f.
  for (Pixel& pixel : overWhite.pixels) pixel += (255 - (pixel >> 24)) * 0x01010101;
  return Encode(overWhite,
                [&](SDL_Surface* surface, SDL_RWops* to) { return IMG_SaveJPG_RW(surface, to, false, quality); });
}

std::string Texture::EncodePng() const { return ::EncodePng(Decode()); }

std::string EncodePng(const Bitmap& bitmap) {
  return Encode(bitmap, [](SDL_Surface* surface, SDL_RWops* to) { return IMG_SavePNG_RW(surface, to, false); });
}

SpriteRef MakeSprite(const TextureRef& texture, std::string name) {
  if (!texture) return nullptr;
  const Vec2 size{texture->Width(), texture->Height()};
  return std::make_shared<Sprite>(
      Sprite{.name = name, .textureName = name, .texture = texture, .region = {Vec2{0}, size}, .size = size});
}
