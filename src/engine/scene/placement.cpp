// Where an object is: the part of `Object` that deals with anchors, sizes and positions.

#include "engine/scene/object.h"
#include "engine/scene/schema.h"

// Turns anchors, pivot, offsets, angles and scale into rectangles and world transforms by climbing
// `m_Parent` on each call. Nothing is cached, so a change to a parent shows in the next query. The
// setters solve the same formulas for the stored fields against the present parent, so what they
// achieve holds only while the parents stay as they are.
Rect Object::ParentRect() const { return m_Parent ? m_Parent->LocalRect() : Rect{}; }

Vec2 Object::AnchorPointIn(const Rect& parentRect) const {
  return parentRect.min + parentRect.Size() * glm::mix(anchorMin, anchorMax, pivot);
}

Rect Object::LocalRectIn(const Rect& parentRect) const {
  // Anchors at 0 and 1 in a parent 200 wide with a `sizeDelta` of -20 give 180; a pivot of 0.5
  // then puts the edges at -90 and 90.
  const Vec2 size = parentRect.Size() * (anchorMax - anchorMin) + sizeDelta;
  return {-size * pivot, size * (1.0f - pivot)};
}

Affine Object::LocalToParentIn(const Rect& parentRect) const {
  return Affine::From(AnchorPointIn(parentRect) + anchoredPosition, localEulerAngles, localScale);
}

Vec2 Object::Size() const {
  return anchorMin == anchorMax ? sizeDelta : ParentRect().Size() * (anchorMax - anchorMin) + sizeDelta;
}

void Object::SetSize(Vec2 size) { sizeDelta = size - ParentRect().Size() * (anchorMax - anchorMin); }

// Anchors that coincide make the span zero whatever the parent's size, so the climb is spared.
Rect Object::LocalRect() const { return LocalRectIn(anchorMin == anchorMax ? Rect{} : ParentRect()); }

Rect Object::WorldRect() const { return LocalToWorld().Bounds(LocalRect()); }

Vec3 Object::LocalPosition() const { return {AnchorPointIn(ParentRect()) + anchoredPosition, m_Depth}; }

void Object::SetLocalPosition(Vec3 position) {
  anchoredPosition = Vec2{position} - AnchorPointIn(ParentRect());
  m_Depth = position.z;
}

Affine Object::LocalToWorld() const {
  return m_Parent ? m_Parent->LocalToWorld() * LocalToParentIn(ParentRect()) : Affine{};
}

Vec3 Object::Position() const { return {LocalToWorld().origin, m_Depth}; }

Vec3 Object::ToParentSpace(Vec3 position) const {
  const Affine worldToParent = m_Parent ? m_Parent->LocalToWorld().Inverse() : Affine{};
  return {worldToParent * Vec2{position}, position.z};
}

Vec3 Object::EulerAngles() const { return m_Parent ? m_Parent->EulerAngles() + localEulerAngles : localEulerAngles; }

// Only the difference is added: under a parent turned by 30, a local 10 asked for a world 90 grows
// by 90 - 40 to 60.
void Object::SetEulerAngles(Vec3 angles) { localEulerAngles += angles - EulerAngles(); }

Vec3 Object::WorldScale() const { return m_Parent ? m_Parent->WorldScale() * localScale : localScale; }

void Object::Describe(Schema& schema) {
  // `x` and `y` are the halves of `pos` itself, not separate values.
  schema.Field("pos", anchoredPosition).Field("x", anchoredPosition.x).Field("y", anchoredPosition.y);
  schema.Field("size", sizeDelta).Field("width", sizeDelta.x).Field("height", sizeDelta.y);
  schema.Field("anchorMin", anchorMin).Field("anchorMax", anchorMax).Field("pivot", pivot);
  schema.Field("scale", localScale).Field("scaleX", localScale.x).Field("scaleY", localScale.y);
  schema.Field("angles", localEulerAngles).Field("rotation", localEulerAngles.z);
}

void Object::CopyPlacement(const Object& other) {
  anchorMin = other.anchorMin;
  anchorMax = other.anchorMax;
  pivot = other.pivot;
  anchoredPosition = other.anchoredPosition;
  sizeDelta = other.sizeDelta;
  localScale = other.localScale;
  localEulerAngles = other.localEulerAngles;
}
