/*
 * Replaces an emoji element by a group that holds a picture of the glyph. The glyph is drawn with
 * SDL_ttf from the colour font, encoded as PNG and written into the SVG as a base64 data address.
 * Finished addresses are kept for the life of the process, so a character used in many pictures is
 * drawn once.
 */
#include "art/emoji.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "engine/base/parse.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
/// The only size that the font holds, and the width of a glyph at that size.
constexpr int kFontSize = 109;
constexpr int kGlyphWidth = 136;

std::string Base64(const std::vector<unsigned char>& bytes) {
  // Four characters for every three bytes begun: 4 bytes need 8. EVP_EncodeBlock also writes a
  // final zero, which lands on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), bytes.size());
  return text;
}

std::vector<unsigned char> EncodePng(SDL_Surface* picture) {
  // The memory stream cannot grow, so it gets twice the size of the raw pixels and is cut to what
  // was written.
  std::vector<unsigned char> png(2 * picture->pitch * picture->h);
  SDL_RWops* stream = SDL_RWFromMem(png.data(), png.size());
  const bool saved = IMG_SavePNG_RW(picture, stream, false) == 0;
  png.resize(SDL_RWtell(stream));
  SDL_RWclose(stream);
  // Thrown after the stream is closed, so that a failure does not leak it.
  if (!saved) throw std::invalid_argument(IMG_GetError());
  return png;
}

std::string GlyphAddress(const std::string& character) {
  static std::mutex mutex;
  // Held until the glyph is finished: it guards the font as well as the map, so threads take turns
  // with SDL_ttf.
  const std::lock_guard lock(mutex);
  static std::map<std::string, std::string> rendered;
  if (const auto found = rendered.find(character); found != rendered.end()) return found->second;

  // Tried once; if the font does not open, every later call that needs it fails as well.
  static TTF_Font* const font = TTF_Init() == 0 ? TTF_OpenFont(kFontFile, kFontSize) : nullptr;
  if (!font) throw std::invalid_argument(fmt::format("cannot open {}", kFontFile));
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> glyph(
      TTF_RenderUTF8_Blended(font, character.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
  const auto isBlank = [&] {
    const std::span pixels(static_cast<const Uint32*>(glyph->pixels), glyph->pitch / sizeof(Uint32) * glyph->h);
    return std::ranges::none_of(pixels, [&](Uint32 pixel) { return pixel & glyph->format->Amask; });
  };
  // The null test must come first, since the others read the glyph. A sequence the font cannot
  // join is drawn side by side: two glyphs are 272 wide, above the limit of 204.
  if (!glyph || glyph->w > kGlyphWidth * 3 / 2 || isBlank()) {
    throw std::invalid_argument(fmt::format("\"{}\" is not one glyph of the emoji font", character));
  }
  // The right side is evaluated first, so a failed encoding leaves no empty entry in the map.
  return rendered[character] = "data:image/png;base64," + Base64(EncodePng(glyph.get()));
}

}  // namespace

void EmbedEmoji(pugi::xml_node emoji) {
  const float size = ParseFloat(emoji.attribute("size").value());
  pugi::xml_node image = emoji.append_child("image");
  // x and y give the centre, and count as 0 if absent: size 20 at x 50 puts the image's left edge
  // at 40.
  image.append_attribute("x") = emoji.attribute("x").as_float() - size / 2;
  image.append_attribute("y") = emoji.attribute("y").as_float() - size / 2;
  image.append_attribute("width") = size;
  image.append_attribute("height") = size;
  image.append_attribute("href") = GlyphAddress(emoji.attribute("char").value()).c_str();
  // A group ignores the attributes that were meant for the glyph, and applies the others to it.
  emoji.set_name("g");
}
