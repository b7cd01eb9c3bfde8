#pragma once

#include "engine/text/text_drawing.h"
#include "engine/widgets/graphic.h"

/// Shows a text. A line feed breaks the line; in a template it may be written \n.
class Text : public Graphic {
 public:
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  void Describe(Schema& schema) override;
  void Draw(Painter& painter, const Rect& rect, Color tint) override;
  Vec2 PreferredSize() const override { return {PreferredWidth(), PreferredHeight()}; }

  /// At its full size and without wrapping.
  float PreferredWidth() const;
  /// At its full size, wrapped to the object's width if it wraps.
  float PreferredHeight() const;
  /// The lines as they are shown: wrapped, shrunk and cut short.
  const TextLayout& ShownLayout() const;

  std::string text;
  Font font = Font::Body;
  float fontSize = 28;
  Align align = Align::Center;
  float lineSpacing = 1;
  /// There is no outline while this is transparent.
  Color outline{0};
  /// In layout units; 0 means in proportion to the font size.
  float outlineWidth = 0;
  bool wrap = false;
  /// Obeys <color=#rrggbb>...</color>. Leave it off for what other players wrote.
  bool richText = false;
  /// Shrinks to fit the rectangle, down to `minFontSize`, and then ends in an ellipsis. Otherwise it may overflow.
  bool shrink = true;
  float minFontSize = 14;

 private:
  /// Remembers the last answer, as the same is asked every frame. Only a new layout changes what drawing needs of it.
  struct Memo {
    /// `settings` is all of the request but its text, which is compared where it is and copied only when it changed.
    const TextLayout& LayOut(const std::string& text, TextRequest settings);

    std::string text;
    std::optional<TextRequest> settings;
    TextLayout layout;
    LaidOutText drawn;
  };

  /// Without the text.
  TextRequest Settings(Vec2 box, bool fit) const;

  mutable Memo m_Shown;
  mutable Memo m_Unbounded;
  mutable Memo m_Wrapped;
};
