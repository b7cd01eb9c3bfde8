#pragma once

#include <map>
#include <string>

#include "engine/draw/surface.h"

enum class Font { Body, Title };

/// One font file from the assets' "fonts" folder, opened on first use. Lengths are in ems. Main thread only.
class Typeface {
 public:
  static Typeface& Of(Font font);
  /// The font's own face if it has the character, else the fallback or the emoji face; null when none has it.
  static Typeface* For(Font font, char32_t character);

  float Width(const std::u32string& text);
  float CapitalHeight();

  /// A rendered piece of text, and where its pen starts on the baseline, in its pixels. It is left as the font library
  /// gives it, for the caller to take into a bitmap of the size it needs.
  struct Rendering {
    Surface surface;
    int width;
    int height;
    float pixelsPerEm;
    float baseline;
  };
  /// Renders at one of a few sizes, well above `pixelsPerEm`, for scaling down: so the glyphs are cached whatever the
  /// window's size, and land between pixels where they should.
  Rendering Render(const std::u32string& text, float pixelsPerEm, Color color);

 private:
  struct Sized;

  explicit Typeface(std::string file, bool isEmoji = false) : m_File(std::move(file)), m_IsEmoji(isEmoji) {}
  Sized& AtSize(int pixelsPerEm);
  bool Has(char32_t character);

  std::string m_File;
  bool m_IsEmoji;
  std::map<int, std::shared_ptr<Sized>> m_Sizes;
};
