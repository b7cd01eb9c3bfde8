#pragma once

#include "engine/scene/schema.h"

/// Overrides the size that layout groups give its object, or takes the object out of the layout.
class LayoutElement : public Component {
 public:
  void Describe(Schema& schema) override;

  /// Negative: no wish of its own, so that the graphic's preferred size applies.
  float preferredWidth = -1;
  float preferredHeight = -1;
};

/// Base of the components that size or place objects in the layout step of each frame, innermost first.
class LayoutController : public Component {
 public:
  static void RunAll();
  /// Does its work now, for a caller that needs the result before the frame ends.
  virtual void Arrange() = 0;

 protected:
  void OnEnable() override;
};

/// Gives its object the size that its `LayoutElement` or its graphic prefers, as for a text of any length.
class SizeFitter : public LayoutController {
 public:
  void Describe(Schema& schema) override { schema.Field("fitWidth", fitWidth).Field("fitHeight", fitHeight); }
  void Arrange() override;

  bool fitWidth = false;
  bool fitHeight = false;
};

/// Base of the groups that place their object's active children.
class LayoutGroup : public LayoutController {
 public:
  void Describe(Schema& schema) override;
  void Arrange() override;

  /// Left, bottom, right, top.
  Vec4 padding{0};
  Vec2 spacing{0};
  /// Where the children lie in spare room: "0 1" is the top left.
  Vec2 alignment{0.5f};
  /// Whether its own object grows and shrinks with the children, as the content of a scroll view does.
  bool fitWidth = false;
  bool fitHeight = false;

 protected:
  /// The children's boxes relative to one another; the block as a whole is then aligned.
  virtual std::vector<Rect> PlaceBoxes(const std::vector<Object*>& children) const = 0;
};

/// Places the children side by side from the left, each at its own size.
class RowLayout : public LayoutGroup {
  std::vector<Rect> PlaceBoxes(const std::vector<Object*>& children) const override;
};

/// Places the children one below the other, each at its own size.
class ColumnLayout : public LayoutGroup {
  std::vector<Rect> PlaceBoxes(const std::vector<Object*>& children) const override;
};

/// Places the children in equal cells, row by row.
class GridLayout : public LayoutGroup {
 public:
  void Describe(Schema& schema) override;

  Vec2 cellSize{100};
  /// 0: as many as fit.
  int columns = 0;

 private:
  std::vector<Rect> PlaceBoxes(const std::vector<Object*>& children) const override;
};
