#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/text/font.h"

/// Everything that decides where the letters of a text go. Lengths are layout units.
struct TextRequest {
  std::string text;
  Font font = Font::Body;
  float fontSize = 0;
  /// The size down to which it shrinks to fit the box, before it is cut short. None: it may overflow.
  std::optional<float> minFontSize;
  float lineSpacing = 1;
  bool wrap = false;
  bool richText = false;
  /// A side of 0 is unbounded.
  Vec2 box{0};

  bool operator==(const TextRequest&) const = default;
};

/// A text broken into lines, and those into runs of one typeface and colour. Widths are in ems.
struct TextLayout {
  struct Run {
    std::u32string text;
    Typeface* face;
    /// Set by a colour tag.
    std::optional<Color> color;
    float width = 0;
  };
  struct Line {
    std::vector<Run> runs;
    float width = 0;
  };

  static TextLayout Of(const TextRequest& request);

  /// In layout units.
  Vec2 Size() const;

  std::vector<Line> lines;
  float fontSize = 0;
  /// In ems.
  float lineHeight = 0;
  float capitalHeight = 0;
};
