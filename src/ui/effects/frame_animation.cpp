/*
 * Steps through an object's children on a timer: Start hides them and Play shows the first, then
 * Update hides the current one before ShowFrame, which wraps the growing index by modulo, shows
 * the next.
 */
#include "ui/effects/frame_animation.h"

#include "engine/base/clock.h"

REGISTER_COMPONENT(UIAnimation);

void UIAnimation::Describe(Schema& schema) {
  schema.Field("m_TimeInterval", m_TimeInterval).Field("isAutoPlay", isAutoPlay);
}

void UIAnimation::Start() {
  m_Children = object()->Children();
  for (const Ref<Object>& child : m_Children) child->SetActive(false);
  if (isAutoPlay || m_CanPlay) Play();
}

void UIAnimation::Play() {
  m_CanPlay = true;
  m_CurFrameIndex = 0;
  m_StartTime = 0;
  ShowFrame(0, true);
}

void UIAnimation::Stop(bool isHiddenCur) {
  m_CanPlay = false;
  if (isHiddenCur) HiddenCur();
}

void UIAnimation::ShowFrame(size_t step, bool shown) const {
  if (!m_Children.empty()) m_Children[step % m_Children.size()]->SetActive(shown);
}

void UIAnimation::Update() {
  if (!m_CanPlay) return;
  m_StartTime += Clock::DeltaTime();
  if (m_StartTime < m_TimeInterval) return;
  if (m_CurFrameIndex + 1 >= m_Children.size() && rounderFinish && !rounderFinish()) return Stop();
  HiddenCur();
  ShowFrame(++m_CurFrameIndex, true);
  // Subtracting keeps the remainder: 0.06 seconds at an interval of 0.05 carries 0.01 into the
  // next frame.
  m_StartTime -= m_TimeInterval;
}
