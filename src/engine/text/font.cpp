/*
 * Opens fonts through SDL_ttf, picks a typeface for each character, and measures and renders text.
 * Each use of a font goes through AtSize, which opens a size when it is first asked for and keeps
 * it. Measuring is done at one fixed size and divided by its pixels per em, so a width holds for
 * whatever size is drawn. Render returns its scale with the surface, for the caller to resize by.
 */
#include "engine/text/font.h"

#include <SDL_ttf.h>
#include <fmt/core.h>

#include "engine/base/application.h"
#include "engine/text/utf8.h"

namespace {

constexpr std::array kRenderSizes{32, 48, 64, 96, 128, 192, 256};
constexpr int kMeasuringSize = 128;
constexpr float kOversampling = 2;
// The emoji font holds pictures of one size only, this many pixels to the em when set beside letters.
constexpr int kEmojiSize = 109;
constexpr float kEmojiPixelsPerEm = 120;
constexpr char32_t kFirstPictograph = 0x1f000;

}  // namespace

struct Typeface::Sized {
  std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font;
  float pixelsPerEm;
};

Typeface& Typeface::Of(Font font) {
  // Being static, the faces keep their addresses until the program ends, so layouts can store
  // pointers to them and compare faces by address.
  static Typeface body("Dosis-ExtraBold.otf"), title("lobster.otf");
  return font == Font::Title ? title : body;
}

Typeface* Typeface::For(Font font, char32_t character) {
  static Typeface fallback("DejaVuSans-Bold.ttf"), emoji("NotoColorEmoji.ttf", true);
  // The loop below asks the emoji face last, so without this a pictograph that a letter face also
  // has would come from that one.
  if (character >= kFirstPictograph && emoji.Has(character)) return &emoji;
  for (Typeface* face : {&Of(font), &fallback, &emoji}) {
    if (face->Has(character)) return face;
  }
  return nullptr;
}

Typeface::Sized& Typeface::AtSize(int pixelsPerEm) {
  const int size = m_IsEmoji ? kEmojiSize : pixelsPerEm;
  // The entry stays null when opening throws, so the next call tries again.
  std::shared_ptr<Sized>& sized = m_Sizes[size];
  if (sized) return *sized;

  if (!TTF_WasInit()) TTF_Init();
  const std::filesystem::path file = Application::Get().assetsPath / "fonts" / m_File;
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (!font) throw std::runtime_error(fmt::format("cannot open the font {}", file.string()));
  if (!m_IsEmoji) TTF_SetFontHinting(font, TTF_HINTING_NONE);
  sized.reset(new Sized{{font, TTF_CloseFont}, m_IsEmoji ? kEmojiPixelsPerEm : size});
  return *sized;
}

bool Typeface::Has(char32_t character) { return TTF_GlyphIsProvided32(AtSize(kMeasuringSize).font.get(), character); }

float Typeface::Width(const std::u32string& text) {
  const Sized& sized = AtSize(kMeasuringSize);
  int width = 0;
  TTF_SizeUTF8(sized.font.get(), EncodeUtf8(text).c_str(), &width, nullptr);
  return width / sized.pixelsPerEm;
}

float Typeface::CapitalHeight() {
  const Sized& sized = AtSize(kMeasuringSize);
  int top = 0;
  TTF_GlyphMetrics32(sized.font.get(), 'H', nullptr, nullptr, nullptr, &top, nullptr);
  return top / sized.pixelsPerEm;
}

Typeface::Rendering Typeface::Render(const std::u32string& text, float pixelsPerEm, Color color) {
  // The search stops one short of the end, so the largest size serves when none is big enough: 40
  // pixels per em looks for 80 and gets 96, while 200 looks for 400 and gets 256.
  const Sized& sized =
      AtSize(*std::lower_bound(kRenderSizes.begin(), kRenderSizes.end() - 1, pixelsPerEm * kOversampling));
  TTF_Font* font = sized.font.get();
  // A glyph that rises above the font's ascent pushes the baseline down.
  int baseline = TTF_FontAscent(font);
  for (const char32_t character : text) {
    int top = 0;
    TTF_GlyphMetrics32(font, character, nullptr, nullptr, nullptr, &top, nullptr);
    baseline = std::max(baseline, top);
  }
  const auto byte = [](float channel) { return static_cast<Uint8>(std::lround(Clamp01(channel) * 255)); };
  const SDL_Color ink{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  Surface surface(TTF_RenderUTF8_Blended(font, EncodeUtf8(text).c_str(), ink));
  // Read before the surface is moved away. Without a surface both are 0, and DrawRun then draws
  // nothing.
  const int width = surface ? surface->w : 0, height = surface ? surface->h : 0;
  return {std::move(surface), width, height, sized.pixelsPerEm, static_cast<float>(baseline)};
}
