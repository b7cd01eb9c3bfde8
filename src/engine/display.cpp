#include "engine/display.h"

#include "engine/base/clock.h"
#include "engine/base/heap.h"
#include "engine/scene/scene.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"

PixelRect Display::Draw() {
  if (m_LastFrame != 0) Heap::GrowAhead();  // The first frame has enough to do.
  std::swap(m_Scales, m_LastScales);
  m_Scales.clear();
  if (std::exchange(m_LastFrame, Clock::FrameCount()) != Clock::FrameCount() - 1) m_LastScales.clear();

  const Scene& scene = Scene::Get();
  const Affine toScreen = scene.WorldToScreen();
  m_Painter.BeginFrame(scene.ScreenSize(), toScreen.xAxis.x);
  DrawSubtree(scene.Root(), {.toScreen = toScreen, .clip = PixelRect::Nearest({Vec2{0}, scene.ScreenSize()})});
  return m_Painter.EndFrame(m_Canvas);
}

Display::Surroundings Display::Enter(const Object& object, const Surroundings& parent) {
  Surroundings here{object.LocalRectIn(parent.rect), parent.toScreen * object.LocalToParentIn(parent.rect), parent.clip,
                    parent.tint};
  if (const auto* control = object.Peek<Selectable>(); control && control->Enabled()) {
    const float scale = control->DrawScale();
    here.toScreen = here.toScreen * Affine{{scale, 0}, {0, scale}, here.rect.Center() * (1 - scale)};
    here.tint *= control->DrawTint();
  }
  if (const auto* group = object.Peek<CanvasGroup>(); group && group->Enabled()) here.tint.a *= Clamp01(group->alpha);
  if (const auto* mask = object.Peek<RectMask>(); mask && mask->Enabled()) {
    here.clip = here.clip.Intersection(PixelRect::Nearest(here.toScreen.Bounds(here.rect)));
  }
  return here;
}

void Display::DrawSubtree(const Object& object, const Surroundings& parent) {
  if (!object.ActiveSelf()) return;
  const Surroundings here = Enter(object, parent);
  if (here.tint.a <= 0 || here.clip.Empty() || here.toScreen.Degenerate()) return;

  for (const auto& component : object.OwnedComponents()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->Enabled()) continue;
    m_Painter.Place({here.toScreen, here.clip, IsZooming(*graphic, here.toScreen)});
    Guarded(*graphic, [&] { graphic->Draw(m_Painter, here.rect, graphic->color * here.tint); });
  }
  for (const auto& child : object.OwnedChildren()) DrawSubtree(*child, here);
}

bool Display::IsZooming(const Graphic& graphic, const Affine& toScreen) {
  constexpr float kRoundingNoise = 1e-5f;
  const Vec2 scale{glm::length(toScreen.xAxis), glm::length(toScreen.yAxis)};
  // The entry moves over from the last frame's map, which spares a thousand allocations a frame.
  auto entry = m_LastScales.extract(&graphic);
  if (!entry) {
    m_Scales.emplace(&graphic, scale);
    return false;
  }
  const Vec2 last = std::exchange(entry.mapped(), scale);
  m_Scales.insert(std::move(entry));
  return glm::distance(last, scale) > kRoundingNoise;
}
