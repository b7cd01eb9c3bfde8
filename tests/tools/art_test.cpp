/*
 * Renders short SVG texts through RenderArt and checks the sprites' names, sizes, borders and
 * single pixels, or the error that comes instead. Render puts the drawing and a small file of
 * shared shapes into the test's folder, and Pixels decodes the resulting PNG so that colours can
 * be compared as numbers.
 */
#include "art/art.h"

#include <SDL_image.h>

#include <fstream>

#include "engine/base/element.h"
#include "support/engine_test.h"

namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

std::vector<RenderedSprite> Render(const std::string& file, const std::string& svg) {
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before RenderArt reads them.
  std::ofstream(TestFolder() / "defs.svg") << R"(<svg><defs><rect id="square" width="10" height="10"/></defs></svg>)";
  std::ofstream(TestFolder() / file) << svg;
  return RenderArt(TestFolder() / file, TestFolder() / "defs.svg");
}

/// A rendered sprite's pixels, as 0xRRGGBBAA.
class Pixels {
 public:
  explicit Pixels(const RenderedSprite& sprite) {
    // The `true` makes SDL close the memory stream. Converting to one packed format lets At
    // compare whole numbers, whatever format the PNG was decoded to.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(sprite.png.data(), sprite.png.size()), true);
    m_Surface.reset(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA8888, 0));
    SDL_FreeSurface(decoded);
  }
  int Width() const { return m_Surface->w; }
  uint32_t At(int x, int y) const { return static_cast<const uint32_t*>(m_Surface->pixels)[y * Width() + x]; }

 private:
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> m_Surface{nullptr, SDL_FreeSurface};
};

TEST(Art, ASheetGivesASpriteForEachSymbolAndASymbolDoesNotHideTheShapeOfItsName) {
  const auto sprites = Render("tiles.sheet.svg", R"(
    <svg>
      <Repeat vars="name fill" in="square #ff0000; other #0000ff">
        <symbol id="${name}" viewBox="0 0 20 10" data-border="1 2 3 4"><use href="#square" fill="${fill}"/></symbol>
      </Repeat>
    </svg>)");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[1].name, "other");
  EXPECT_EQ(sprites[1].size, Vec2(20, 10));
  EXPECT_EQ(sprites[1].border, Vec4(1, 2, 3, 4));
  // The view box is 20 units wide but the picture has 30 pixels, 1.5 to a unit. The 10-unit square
  // therefore ends at pixel 15: x = 5 lies inside it and x = 25 is transparent.
  EXPECT_EQ(Pixels(sprites[0]).Width(), 30);
  EXPECT_EQ(Pixels(sprites[0]).At(5, 5), 0xff0000ffu);
  EXPECT_EQ(Pixels(sprites[1]).At(5, 5), 0x0000ffffu);
  EXPECT_EQ(Pixels(sprites[1]).At(25, 5), 0u);
}

TEST(Art, AnEmojiIsDrawnInColourAroundItsCentre) {
  const auto sprites =
      Render("dot.svg", R"(<svg viewBox="0 0 80 40" data-scale="1"><emoji char="🔴" x="60" y="20" size="40"/></svg>)");
  const Pixels pixels(sprites.at(0));
  // The top byte is red and the next one green. With one pixel to a unit, the emoji of size 40
  // around x = 60 begins at about 40, which leaves x = 30 empty.
  EXPECT_GT(pixels.At(60, 20) >> 24, 200u);
  EXPECT_LT(pixels.At(60, 20) >> 16 & 0xff, 100u);
  EXPECT_EQ(pixels.At(30, 20), 0u);
}

TEST(Art, WhatWouldSilentlyVanishIsAnError) {
  // The first text needs a raw string with a delimiter of its own, since the `)"` after "glod"
  // would end a plain one.
  const std::pair<std::string, std::string> cases[] = {
      {R"svg(<rect fill="url(#glod)"/>)svg", "glod"},
      {R"(<use href="#nothing"/>)", "nothing"},
      {R"(<filter id="f"><feDropShadow/></filter>)", "feDropShadow"},
      {R"(<emoji char="x" size="9"/>)", "emoji font"},
      {R"(<emoji char="🔴🔴" size="9"/>)", "emoji font"},
  };
  for (const auto& [body, complaint] : cases) {
    EXPECT_THAT([&] { Render("bad.svg", R"(<svg viewBox="0 0 9 9">)" + body + "</svg>"); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("bad.svg"), HasSubstr(complaint))));
  }
}

}  // namespace
