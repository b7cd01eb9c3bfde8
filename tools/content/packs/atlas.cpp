/*
 * Packs sprites onto shared pages in two steps: a plan made from the sizes in the PNG headers
 * alone, and then the drawing, which decodes the sprites and writes a page as a PNG. The plan
 * points to the sprites, so they must outlive it.
 */
#include "packs/atlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <mutex>

#include "engine/base/element.h"

namespace {

constexpr int kPageSide = 1024;
constexpr int kLongestSide = 512;
constexpr int kLargestArea = 300 * 300;
/// A sprite's outermost pixels are repeated this far, so that smoothing never picks up its neighbour.
constexpr int kMargin = 2;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Checked(SDL_Surface* surface, const std::string& where) {
  if (!surface) throw ContentError(where, SDL_GetError());
  return {surface, SDL_FreeSurface};
}

int BigEndianAt(const std::string& bytes, size_t offset) {
  int value = 0;
  // The cast keeps bytes above 127 from counting as negative. The bytes 0, 0, 1, 44 give 1 * 256 +
  // 44 = 300.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
  return value;
}

Uint32* Row(const Surface& surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
}

void Paste(const AtlasPlace& place, const Surface& page) {
  const CompiledAsset& sprite = *place.sprite;
  SDL_RWops* png = SDL_RWFromConstMem(sprite.bytes.data(), static_cast<int>(sprite.bytes.size()));
  const Surface decoded = Checked(IMG_Load_RW(png, SDL_TRUE), sprite.source);
  // Brings the sprite to the page's format, so that pixels can be copied as whole 32-bit values.
  const Surface pixels = Checked(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), sprite.source);
  for (int y = -kMargin; y < place.height + kMargin; ++y) {
    const Uint32* from = Row(pixels, std::clamp(y, 0, place.height - 1));
    Uint32* to = Row(page, place.y + y) + place.x;
    // Columns -2 and -1 repeat column 0, and the two past the end repeat the last one. PlanAtlas
    // leaves this margin around each place, so the writes stay on the page.
    for (int x = -kMargin; x < place.width + kMargin; ++x) to[x] = from[std::clamp(x, 0, place.width - 1)];
  }
}

}  // namespace

AtlasPlace WholePicture(const CompiledAsset& sprite) {
  constexpr size_t kPngWidthOffset = 16, kPngHeightOffset = 20;
  return {&sprite, 0, 0, BigEndianAt(sprite.bytes, kPngWidthOffset), BigEndianAt(sprite.bytes, kPngHeightOffset)};
}

// Both limits count: 512 x 170 has an area of 87040 and fits, while 512 x 180 has 92160 and does
// not.
bool FitsAtlas(const CompiledAsset& sprite) {
  const AtlasPlace whole = WholePicture(sprite);
  return std::max(whole.width, whole.height) <= kLongestSide && whole.width * whole.height <= kLargestArea;
}

/// Fills shelves from left to right, tallest sprites first.
std::vector<AtlasPage> PlanAtlas(const std::vector<const CompiledAsset*>& sprites) {
  std::vector<AtlasPlace> places;
  for (const CompiledAsset* sprite : sprites) places.push_back(WholePicture(*sprite));
  // Sprites of equal height keep the order they came in. As heights only fall from here, the first
  // sprite of a shelf sets its height.
  std::ranges::stable_sort(places, std::greater{}, &AtlasPlace::height);

  std::vector<AtlasPage> pages;
  int left = 0, top = 0;
  for (AtlasPlace place : places) {
    const int width = place.width + 2 * kMargin, height = place.height + 2 * kMargin;
    // Sprites 300 wide take 304 with their margins: three fill 912, and a fourth would reach 1216,
    // so it opens a shelf below. For sprites that FitsAtlas accepts, at most 516 wide with
    // margins, a page already exists at this point.
    if (left + width > kPageSide) {
      left = 0;
      top = pages.back().height;
    }
    if (pages.empty() || top + height > kPageSide) {
      pages.emplace_back();
      left = top = 0;
    }
    place.x = left + kMargin;
    place.y = top + kMargin;
    left += width;
    AtlasPage& page = pages.back();
    page.places.push_back(place);
    page.width = std::max(page.width, left);
    page.height = std::max(page.height, top + height);
  }
  return pages;
}

std::string DrawAtlasPage(const AtlasPage& page) {
  static std::once_flag started;
  std::call_once(started, IMG_Init, IMG_INIT_PNG);
  const Surface surface =
      Checked(SDL_CreateRGBSurfaceWithFormat(0, page.width, page.height, 32, SDL_PIXELFORMAT_RGBA32), "atlas");
  for (const AtlasPlace& place : page.places) Paste(place, surface);

  // Room for pixels that do not compress at all.
  std::string png(2 * surface->pitch * page.height + 4096, '\0');
  SDL_RWops* stream = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  const bool saved = IMG_SavePNG_RW(surface.get(), stream, SDL_FALSE) == 0;
  // The stream's position is the length of the PNG, which is why saving leaves the stream open and
  // it is closed only afterwards.
  png.resize(SDL_RWtell(stream));
  SDL_RWclose(stream);
  if (!saved) throw ContentError("atlas", SDL_GetError());
  return png;
}
