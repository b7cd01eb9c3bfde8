/*
 * Lays out a string and draws it, and tells layout code how large it would like to be. Drawing and
 * measuring put their questions as a TextRequest to one of three memos, which lay out again only
 * when the text or the settings differ from last time. Changing a public field therefore needs no
 * further call: the next question notices it.
 */
#include "engine/widgets/text.h"

#include <utility>
#include "engine/text/text_drawing.h"

REGISTER_COMPONENT(Text);

namespace {

constexpr float kOutlinePerFontSize = 0.09f;

/// Only in a template is "\n" an escape: what a player types is shown as typed.
void ReadWithLineBreaks(void* field, std::string_view written, const FieldContext&) {
  // The text is first copied into the field, and the reference then edits it in place.
  std::string& text = *static_cast<std::string*>(field) = written;
  for (size_t at; (at = text.find("\\n")) != text.npos;) text.replace(at, 2, "\n");
}

}  // namespace

void Text::Describe(Schema& schema) {
  Graphic::Describe(schema);
  schema.Field("text", text, ReadWithLineBreaks).Field("fontSize", fontSize).Field("lineSpacing", lineSpacing);
  schema.Choice("font", font, {"body", "title"});
  schema.Choice("align", align,
                {"topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight"});
  schema.Field("outline", outline).Field("outlineWidth", outlineWidth).Field("wrap", wrap).Field("richText", richText);
  schema.Field("shrink", shrink).Field("minFontSize", minFontSize);
}

void Text::Draw(Painter& painter, const Rect& rect, Color tint) {
  if (text.empty()) return;
  const TextLayout& layout = ShownLayout();
  // Relies on the enumerators running row by row in threes: BottomRight is 8, so column 2 and row
  // 2, which becomes 1, 0 below because y points up.
  const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  // An explicit outline shrinks with the text: 2 units at size 28 become 1 when the text is shown
  // at 14.
  const float width = outlineWidth > 0 ? outlineWidth * layout.fontSize / std::max(fontSize, 1.0f)
                                       : layout.fontSize * kOutlinePerFontSize;
  DrawText(painter, layout, m_Shown.drawn, rect,
           {tint, outline, outline.a > 0 ? width : 0, Vec2{column, 2 - row} / 2.0f});
}

float Text::PreferredWidth() const {
  // A box width of 0 sets no limit, so this is the width of the unwrapped lines.
  m_Unbounded.LayOut(text, Settings(Vec2{0}, false));
  return m_Unbounded.drawn.size.x;
}

float Text::PreferredHeight() const {
  // Wrapped and unwrapped requests have separate memos, so that asking for width and height in
  // turn does not discard each other's answer. Without wrapping, both ask the same and share one
  // layout.
  Memo& memo = wrap ? m_Wrapped : m_Unbounded;
  memo.LayOut(text, Settings({wrap ? object()->Size().x : 0, 0}, false));
  return memo.drawn.size.y;
}

const TextLayout& Text::ShownLayout() const { return m_Shown.LayOut(text, Settings(object()->Size(), shrink)); }

TextRequest Text::Settings(Vec2 box, bool fit) const {
  // The text stays empty here, and without a minimum font size the layout does not shrink.
  return {{}, font, fontSize, fit ? std::optional(minFontSize) : std::nullopt, lineSpacing, wrap, richText, box};
}

const TextLayout& Text::Memo::LayOut(const std::string& next, TextRequest nextSettings) {
  // The settings start out unset, so the first call lays out even an empty text.
  if (text != next || settings != nextSettings) {
    // Nothing is kept of a request whose layout failed, so that it is tried again.
    nextSettings.text = next;
    layout = TextLayout::Of(nextSettings);
    drawn = LaidOutText(layout);
    // Takes the text back out of the request, because the settings are compared with requests that
    // carry none.
    text = std::exchange(nextSettings.text, {});
    settings = std::move(nextSettings);
  }
  return layout;
}
