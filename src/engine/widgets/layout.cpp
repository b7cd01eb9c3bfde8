/*
 * Sizes and places objects in passes started by RunAll, which goes over the controllers that
 * registered themselves on being enabled, those on the deepest objects first. A group turns its
 * active children into boxes relative to one another, may resize its own object around them, then
 * aligns the block inside its padding and writes sizes and positions back to the children. A
 * fitter resizes only its own object. As inner objects are done before outer ones, a group
 * measures children whose own controllers have already run.
 */
#include "engine/widgets/layout.h"

#include "engine/widgets/graphic.h"

REGISTER_COMPONENT(LayoutElement);
REGISTER_COMPONENT(SizeFitter);
REGISTER_COMPONENT(RowLayout);
REGISTER_COMPONENT(ColumnLayout);
REGISTER_COMPONENT(GridLayout);

namespace {

// Entries leave this list only in RunAll, so until then it may hold controllers that are gone or
// switched off.
std::vector<Ref<LayoutController>> controllers;

int Depth(const Object& object) { return object.Parent() ? Depth(*object.Parent()) + 1 : 0; }

/// `natural`, but for what the object's layout element asks.
Vec2 WishedSize(const Object& object, Vec2 natural) {
  // Each axis is overridden on its own. Zero is a real wish; only a negative number leaves the
  // natural size.
  if (const LayoutElement* element = object.Peek<LayoutElement>()) {
    if (element->preferredWidth >= 0) natural.x = element->preferredWidth;
    if (element->preferredHeight >= 0) natural.y = element->preferredHeight;
  }
  return natural;
}

std::vector<Object*> ChildrenToPlace(const Object& parent) {
  std::vector<Object*> children;
  for (const auto& child : parent.OwnedChildren()) {
    if (child->ActiveSelf()) children.push_back(child.get());
  }
  return children;
}

void Resize(Object& object, Vec2 size, bool width, bool height) {
  const Vec2 old = object.Size();
  object.SetSize({width ? size.x : old.x, height ? size.y : old.y});
}

/// Boxes in a line along one axis, aligned across it.
std::vector<Rect> LineUp(const std::vector<Object*>& children, int axis, Vec2 spacing, Vec2 alignment) {
  std::vector<Rect> boxes;
  float covered = 0;
  for (const Object* child : children) {
    const Vec2 size = WishedSize(*child, child->Size());
    // Across the line, each child's alignment point lies on 0, so that children of different sizes
    // agree there: with 0.5, a child 40 high in a row spans -20 to 20.
    Vec2 corner = -size * alignment;
    // A row grows to the right and a column downwards, where y is negative. In a column with
    // spacing 10, children 40 and 60 high span -40 to 0 and -110 to -50.
    corner[axis] = axis == 0 ? covered : -covered - size.y;
    boxes.push_back({corner, corner + size});
    covered += size[axis] + spacing[axis];
  }
  return boxes;
}

}  // namespace

void LayoutElement::Describe(Schema& schema) {
  schema.Field("preferredWidth", preferredWidth).Field("preferredHeight", preferredHeight);
}

void LayoutController::OnEnable() {
  // A controller switched off and on again between two runs is still listed, and must not be
  // arranged twice.
  if (std::ranges::find(controllers, Ref(this)) == controllers.end()) controllers.emplace_back(this);
}

void LayoutController::RunAll() {
  // This has to come first, as the loop below dereferences every entry that is left.
  std::erase_if(controllers, [](const auto& controller) { return !controller || !controller->ActiveAndEnabled(); });
  std::vector<std::pair<int, LayoutController*>> order;
  for (const auto& controller : controllers) order.emplace_back(-Depth(*controller->object()), controller.Get());
  // The depth is negated, so ascending order means deepest first. The sort is stable, so
  // controllers at the same depth, such as two on one object, run in the order in which they
  // registered.
  std::ranges::stable_sort(order, {}, [](const auto& entry) { return entry.first; });
  for (const auto& entry : order) Guarded(*entry.second, [&] { entry.second->Arrange(); });
}

void SizeFitter::Arrange() {
  const Graphic* graphic = object()->Peek<Graphic>();
  // Measured anew at each call, so that the height is asked for after the new width has been set.
  const auto wished = [&] { return WishedSize(*object(), graphic ? graphic->PreferredSize() : object()->Size()); };
  // Width first: the height of a wrapped text depends on it.
  if (fitWidth) Resize(*object(), wished(), true, false);
  if (fitHeight) Resize(*object(), wished(), false, true);
}

void LayoutGroup::Describe(Schema& schema) {
  schema.Field("padding", padding).Field("spacing", spacing).Field("alignment", alignment);
  schema.Field("fitWidth", fitWidth).Field("fitHeight", fitHeight);
}

void LayoutGroup::Arrange() {
  const std::vector<Object*> children = ChildrenToPlace(*object());
  const std::vector<Rect> boxes = PlaceBoxes(children);
  Rect block = boxes.empty() ? Rect{} : boxes.front();
  for (const Rect& box : boxes) block = {glm::min(block.min, box.min), glm::max(block.max, box.max)};

  const Vec2 before{padding.x, padding.y}, after{padding.z, padding.w};
  if (fitWidth || fitHeight) Resize(*object(), before + block.Size() + after, fitWidth, fitHeight);
  // Read only after the resize above, since the room is that of the object's new rectangle.
  const Rect room{object()->LocalRect().min + before, object()->LocalRect().max - after};
  // Spare room is shared out by the alignment: a block 200 wide in a room of 300 moves in by 50 at
  // 0.5. If the block is the larger one, the spare room is negative and the block sticks out by
  // the same shares.
  const Vec2 shift = room.min + (room.Size() - block.Size()) * alignment - block.min;
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->SetSize(boxes[i].Size());
    // The position is that of the pivot, not of the corner: a box that starts at 50 and is 80 wide
    // puts a pivot of 0.5 at 90.
    children[i]->SetLocalPosition({shift + boxes[i].min + boxes[i].Size() * children[i]->pivot, 0});
  }
}

std::vector<Rect> RowLayout::PlaceBoxes(const std::vector<Object*>& children) const {
  return LineUp(children, 0, spacing, alignment);
}

std::vector<Rect> ColumnLayout::PlaceBoxes(const std::vector<Object*>& children) const {
  return LineUp(children, 1, spacing, alignment);
}

void GridLayout::Describe(Schema& schema) {
  LayoutGroup::Describe(schema);
  schema.Field("cellSize", cellSize).Field("columns", columns);
}

std::vector<Rect> GridLayout::PlaceBoxes(const std::vector<Object*>& children) const {
  const Vec2 pitch = cellSize + spacing;
  // The last column needs no gap after it, so one spacing is added back: a width of 320 with cells
  // of 100 and gaps of 10 gives 330 / 110 = 3 columns.
  const float width = object()->Size().x - padding.x - padding.z + spacing.x;
  // The small addition keeps an exact fit from being rounded down to one column fewer. The lower
  // bounds of 1 prevent a division by zero here and in the loop below.
  const size_t perRow = columns > 0 ? columns : std::max(1, static_cast<int>(width / std::max(pitch.x, 1.0f) + 0.001f));
  std::vector<Rect> boxes;
  for (size_t i = 0; i < children.size(); ++i) {
    const auto column = i % perRow, row = i / perRow;
    // With three cells of 100 per row and gaps of 10, child 4 is in column 1 of row 1, so its
    // lower left corner is at 110, -210.
    const Vec2 corner{pitch.x * column, -pitch.y * row - cellSize.y};
    boxes.push_back({corner, corner + cellSize});
  }
  return boxes;
}
