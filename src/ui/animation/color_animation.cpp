/*
 * Runs a fade as a component that the static operations put on the target or reuse there. SetInfor
 * stores the goal, Start takes the starting colour and time, and Update blends between the two by
 * elapsed time. When the end is reached, DoReset begins another leg or removes the component.
 */
#include "ui/animation/color_animation.h"

#include "engine/base/clock.h"

void ColorAnimation::ColorTo(const Ref<Object>& target, Color color, float time, LoopType loopType) {
  if (target && time > 0) target->GetOrAdd<ColorAnimation>()->SetInfor(color, time, loopType);
}

void ColorAnimation::OnlyCanvasGroup(const Ref<Object>& target, float alpha, float time, LoopType loopType) {
  // The white is never shown, since in this mode Show writes only the alpha.
  if (target && time > 0) target->GetOrAdd<ColorAnimation>()->SetInfor({1, 1, 1, alpha}, time, loopType, true);
}

void ColorAnimation::DestroyColorAnimation(const Ref<Object>& target, bool isCover) {
  const Ref<ColorAnimation> fade = target ? target->TryGet<ColorAnimation>() : nullptr;
  if (fade && isCover) fade->Cover();
  ::Destroy(fade);
}

void ColorAnimation::Cover() {
  if (m_Image) m_Image->color = m_ImageColor;
}

void ColorAnimation::SetInfor(Color color, float time, LoopType loopType, bool isOnlyCanvasGroup) {
  m_EndColor = color;
  m_Time = time;
  m_LoopType = loopType;
  m_isOnlycanvaGroup = isOnlyCanvasGroup;
}

void ColorAnimation::SetInfor(const Json& table) { m_EndColor = ParseVector(table["color"].Text(), kWhite); }

void ColorAnimation::OnEnable() {
  // m_StartTime is empty until Start has run, so the first enabling passes. A one-way fade that is
  // disabled and enabled again is removed, which leaves the colour where it stood.
  if (m_StartTime && m_LoopType == LoopType::None) Destroy();
}

void ColorAnimation::Start() {
  m_CanVansGroup = TryGet<CanvasGroup>();
  m_Image = TryGet<Graphic>();
  if (m_Image) m_StartColor = m_ImageColor = m_Image->color;
  if (m_isOnlycanvaGroup && m_CanVansGroup) m_StartColor.a = m_CanVansGroup->alpha;
  m_StartTime = Clock::Time();
}

void ColorAnimation::Update() {
  if (m_isOnlycanvaGroup ? !m_CanVansGroup : !m_Image) return Destroy();
  const float progress = m_Time > 0 ? static_cast<float>(Clock::Time() - m_StartTime.value_or(0)) / m_Time : 1;
  const Color color = Lerp(m_StartColor, m_EndColor, progress);
  Show(color);
  // The end is recognised by exact equality, so Lerp has to return the end value itself once
  // progress reaches 1.
  if (m_isOnlycanvaGroup ? color.a == m_EndColor.a : color == m_EndColor) DoReset();
}

void ColorAnimation::Show(Color color) {
  if (!m_isOnlycanvaGroup) m_Image->color = color;
  if (m_CanVansGroup) m_CanVansGroup->alpha = color.a;
}

void ColorAnimation::DoReset() {
  m_StartTime = Clock::Time();
  switch (m_LoopType) {
    case LoopType::PingPong: return std::swap(m_StartColor, m_EndColor);
    case LoopType::Reset: return Show(m_StartColor);
    case LoopType::None: return Destroy();
  }
}
