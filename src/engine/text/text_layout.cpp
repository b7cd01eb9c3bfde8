#include "engine/text/text_layout.h"

#include <ranges>
#include <span>

#include "engine/base/parse.h"
#include "engine/text/utf8.h"

namespace {

constexpr float kLineHeight = 1.2f;
constexpr float kShrinkStep = 0.95f;
constexpr float kUnbounded = 1e9f;
// A box made to a text's preferred size must hold it in spite of rounding.
constexpr float kTolerance = 0.01f;
// Bounds the work that a hostile text can cause; no screen has room for more.
constexpr size_t kMostBytes = 8192;
constexpr char32_t kBox = U'□';

struct Letter {
  char32_t character;
  Typeface* face;
  std::optional<Color> color;
};
using Letters = std::span<const Letter>;
using Paragraph = std::vector<Letter>;

bool IsInvisible(char32_t c) {
  return c < ' ' || (c >= 0x7f && c < 0xa0) || (c >= 0x200b && c <= 0x200f) || (c >= 0xfe00 && c <= 0xfe0f);
}

/// Acts on a <color=#rrggbb> or </color> at the start of `text`, and gives its length; 0 when there is none.
size_t TakeColorTag(std::u32string_view text, std::vector<Color>& colors) {
  constexpr std::u32string_view kOpen = U"<color=", kClose = U"</color>";
  if (text.starts_with(kClose) && !colors.empty()) {
    colors.pop_back();
    return kClose.size();
  }
  if (!text.starts_with(kOpen)) return 0;
  const size_t end = text.find('>');
  if (end == text.npos) return 0;
  try {
    colors.push_back(ParseVector(EncodeUtf8(text.substr(kOpen.size(), end - kOpen.size())), kWhite));
    return end + 1;
  } catch (const std::invalid_argument&) {
    return 0;
  }
}

std::vector<Paragraph> ReadParagraphs(const TextRequest& request) {
  const std::u32string text = DecodeUtf8(std::string_view(request.text).substr(0, kMostBytes));
  std::vector<Paragraph> paragraphs(1);
  std::vector<Color> colors;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t character = text[i] == '\t' ? U' ' : text[i];
    if (const size_t tag = request.richText ? TakeColorTag(std::u32string_view(text).substr(i), colors) : 0) {
      i += tag - 1;
    } else if (character == '\n') {
      paragraphs.emplace_back();
    } else if (!IsInvisible(character)) {
      Letter letter{character, Typeface::For(request.font, character)};
      if (!letter.face) letter = {kBox, Typeface::For(request.font, kBox)};
      if (!colors.empty()) letter.color = colors.back();
      paragraphs.back().push_back(letter);
    }
  }
  return paragraphs;
}

TextLayout::Line LineOf(Letters letters) {
  TextLayout::Line line;
  for (const Letter& letter : letters) {
    if (line.runs.empty() || line.runs.back().face != letter.face || line.runs.back().color != letter.color) {
      line.runs.push_back({U"", letter.face, letter.color});
    }
    line.runs.back().text += letter.character;
  }
  for (TextLayout::Run& run : line.runs) line.width += run.width = run.face->Width(run.text);
  return line;
}

/// How many of the first letters fit into `width` ems.
size_t CountFitting(Letters letters, float width) {
  constexpr float kNarrowestLetter = 0.15f;
  const size_t most = std::min<size_t>(letters.size(), std::max(width, 0.0f) / kNarrowestLetter);
  const auto fits = [&](size_t count) { return LineOf(letters.first(count)).width <= width; };
  if (fits(most)) return most;
  const auto counts = std::views::iota(size_t{1}, most + 1);
  return std::ranges::partition_point(counts, fits) - counts.begin();
}

/// Breaks at spaces, and inside a word only when it is longer than a line. Stops once there are too many lines.
std::vector<Letters> BreakLines(const std::vector<Paragraph>& paragraphs, std::optional<float> width,
                                size_t mostLines) {
  std::vector<Letters> lines;
  for (Letters rest : paragraphs) {
    do {
      size_t count = width && !rest.empty() ? std::max<size_t>(CountFitting(rest, *width), 1) : rest.size();
      if (count < rest.size()) {
        size_t space = count;
        while (space > 0 && rest[space].character != ' ') --space;
        if (space > 0) count = space;
      }
      lines.push_back(rest.first(count));
      if (lines.size() > mostLines) return lines;
      rest = rest.subspan(count);
      while (!rest.empty() && rest.front().character == ' ') rest = rest.subspan(1);
    } while (!rest.empty());
  }
  return lines;
}

TextLayout::Line WithEllipsis(Letters letters, Font font, float width) {
  Letter ellipsis{U'…', Typeface::For(font, U'…')};
  Paragraph kept(letters.begin(), letters.begin() + CountFitting(letters, width - ellipsis.face->Width(U"…")));
  if (!kept.empty()) ellipsis.color = kept.back().color;
  kept.push_back(ellipsis);
  return LineOf(kept);
}

/// Fills in the layout's lines at its font size, and says whether they fit. With `cut` they are made to.
bool Arrange(TextLayout& layout, const std::vector<Paragraph>& paragraphs, const TextRequest& request, bool cut) {
  const auto inEms = [&](float side) { return side > 0 ? (side + kTolerance) / layout.fontSize : kUnbounded; };
  const float width = inEms(request.box.x);
  const float height = request.minFontSize ? inEms(request.box.y) : kUnbounded;
  // The first line needs only an em: the rest of its height is the gap between lines.
  const size_t mostLines = 1 + std::max(height - 1, 0.0f) / layout.lineHeight;
  const std::vector<Letters> lines =
      BreakLines(paragraphs, request.wrap ? std::optional(width) : std::nullopt, mostLines);

  bool fits = height >= 1;
  layout.lines.clear();
  for (size_t i = 0; i < std::min(lines.size(), mostLines); ++i) {
    TextLayout::Line& line = layout.lines.emplace_back(LineOf(lines[i]));
    if (line.width <= width && (i + 1 < mostLines || i + 1 == lines.size())) continue;
    fits = false;
    if (cut) line = WithEllipsis(lines[i], request.font, width);
  }
  return fits;
}

}  // namespace

TextLayout TextLayout::Of(const TextRequest& request) {
  TextLayout layout{.fontSize = std::max(request.fontSize, 1.0f),
                    .lineHeight = kLineHeight * std::max(request.lineSpacing, 0.1f),
                    .capitalHeight = Typeface::Of(request.font).CapitalHeight()};
  const std::vector<Paragraph> paragraphs = ReadParagraphs(request);
  const float smallest = std::max(request.minFontSize.value_or(layout.fontSize), 1.0f);
  while (layout.fontSize > smallest) {
    if (Arrange(layout, paragraphs, request, false)) return layout;
    layout.fontSize = std::max(layout.fontSize * kShrinkStep, smallest);
  }
  Arrange(layout, paragraphs, request, request.minFontSize.has_value());
  return layout;
}

Vec2 TextLayout::Size() const {
  float width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  return Vec2{width, lines.size() * lineHeight} * fontSize;
}
