/*
 * Moves a container by drags and lets it coast or spring back afterwards. `VerticalOffset`
 * measures how far the column is out of bounds, and both the drag and the coasting blend their
 * speed towards that value. `MyStart` must have run before any movement, because it sets the
 * container and the sizes.
 */
#include "ui/widgets/elastic_column.h"

#include <cmath>

#include "engine/base/clock.h"

REGISTER_COMPONENT(ChilMove);

void ChilMove::Describe(Schema& schema) {
  schema.Field("childParent", childParent).Field("decelerationRate", decelerationRate).Field("canMove", canMove);
}

void ChilMove::MyStart() {
  if (!childParent) childParent = object();
  _childs = childParent->Children();
  InitData();
  LoayoutChild();
}

void ChilMove::InitData() {
  _thisSize = object()->Size();
  if (!_childs.empty()) _childSize = _childs.front()->Size();
}

void ChilMove::AddChild(const Ref<Object>& obj) {
  obj->SetParent(childParent ? childParent : object());
  _childs.push_back(obj);
}

void ChilMove::move(Vec3 speed) {
  if (canMove) childParent->SetLocalPosition(childParent->LocalPosition() + speed);
}

float ChilMove::VerticalOffset() const {
  if (_childs.empty()) return 0;
  const float base = childParent->LocalPosition().y, edge = _thisSize.y / 2;
  const float top = base + _childs.front()->LocalPosition().y + _childSize.y / 2;
  // Relies on the children running from top to bottom and on all being as high as the first.
  const float bottom = base + _childs.back()->LocalPosition().y - _childSize.y / 2;
  // With a height of 400 the lower edge is -200; a bottom at -150 gives -50, a move down. Tested
  // first, so a column shorter than the rectangle settles at the lower edge.
  if (bottom > -edge) return -edge - bottom;
  return std::max(edge - top, 0.0f);
}

void ChilMove::OtherMoveVert(Vec3 speed) {
  _moveByDecelerationRate = false;
  MoveVert(speed);
}

void ChilMove::MoveVert(Vec3 speed) {
  if (speed.y == 0) return;
  const float offset = VerticalOffset();
  // The further out, the weaker the drag: speed 10 with offset -50 and height 400 blends by 0.125
  // to 2.5. In bounds the speed is unchanged.
  _speed = Lerp(speed.y, offset, std::abs(offset) / _thisSize.y);
  move({0, _speed, 0});
}

void ChilMove::MyUpdate() {
  if (_moveByDecelerationRate) MoveBydecelerationRate();
}

void ChilMove::MoveBydecelerationRate() {
  constexpr float kSpringRate = 10, kRestingSpeed = 0.01f;
  if (const float offset = VerticalOffset(); offset != 0) {
    _speed = Lerp(_speed, offset, Clock::DeltaTime() * kSpringRate);
    if (_speed / offset > 1) {  // This step would carry it past the edge.
      _speed = offset;
      _moveByDecelerationRate = false;
    }
  } else {
    _moveByDecelerationRate = std::abs(_speed) >= kRestingSpeed;
    _speed = _moveByDecelerationRate ? _speed * decelerationRate : 0;
  }
  move({0, _speed, 0});
}
