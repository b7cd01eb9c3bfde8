/*
 * Recomputes two limits every frame: the camera size that keeps the reference width visible on
 * narrow screens, and the preferred size that caps a text.
 */
#include "ui/widgets/size_limits.h"

#include "engine/scene/scene.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text.h"

REGISTER_COMPONENT(CameraTest);
REGISTER_COMPONENT(MaxSizeCtrl);

void CameraTest::Describe(Schema& schema) {
  schema.Field("orthographicSize", orthographicSize);
  schema.Field("m_RefenceWidth", m_RefenceWidth).Field("m_RefenceHeight", m_RefenceHeight);
}

void CameraTest::Update() {
  const Vec2 screen = Scene::Get().ScreenSize();
  // A 16:9 reference on a 4:3 screen gives about 1.33, enlarging the view by a third; wider
  // screens stay at 1.
  const float narrowness = (m_RefenceWidth / m_RefenceHeight) / (screen.x / screen.y);
  orthographicSize = m_CameraOldorthographicSize * std::max(narrowness, 1.0f);
}

void MaxSizeCtrl::Update() {
  const Ref<LayoutElement> element = TryGet<LayoutElement>();
  const Ref<Text> text = TryGet<Text>();
  if (!element || !text) return;
  // Text back under the cap resets the element to `kNoCap`.
  if (maxWidth != kNoCap) element->preferredWidth = text->PreferredWidth() > maxWidth ? maxWidth : kNoCap;
  if (maxHeight != kNoCap) element->preferredHeight = text->PreferredHeight() > maxHeight ? maxHeight : kNoCap;
}
