#include "engine/display.h"

#include "engine/assets/asset_pack.h"
#include "engine/base/clock.h"
#include "engine/base/heap.h"
#include "engine/scene/scene.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <typeinfo>
#include <unordered_map>

namespace {

constexpr std::chrono::microseconds kQuickFrame{2000};

/// What drawing asks of a component's class. A cast that fails compares the names of classes, and the walk would ask
/// it of every component in every frame, so each class is asked once.
struct Kinds {
  bool graphic = false;
  bool selectable = false;
  bool group = false;
  bool mask = false;
};

const Kinds& LookUpKinds(const Component& component) {
  // By the address of the class's description: one class may have two, which then costs one more entry.
  thread_local std::unordered_map<const std::type_info*, Kinds> known;
  const auto [place, isNew] = known.try_emplace(&typeid(component));
  if (isNew) {
    place->second = {
        dynamic_cast<const Graphic*>(&component) != nullptr, dynamic_cast<const Selectable*>(&component) != nullptr,
        dynamic_cast<const CanvasGroup*>(&component) != nullptr, dynamic_cast<const RectMask*>(&component) != nullptr};
  }
  return place->second;
}

const Kinds& KindsOf(const Component& component) {
  // What a class is never changes, so an answer is never taken back. A small table of the classes met last is looked
  // at first, as a lookup in the map takes a division. The map's entries stay where they are as it grows.
  struct Recent {
    const std::type_info* type = nullptr;
    const Kinds* kinds = nullptr;
  };
  thread_local std::array<Recent, 64> recent;
  const std::type_info* type = &typeid(component);
  Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % recent.size()];
  if (slot.type != type) slot = {type, &LookUpKinds(component)};
  return *slot.kinds;
}

}  // namespace

/// The first of each kind, as `Object::Peek` would find them, and which components draw.
struct Display::Effects {
  const Selectable* control = nullptr;
  const CanvasGroup* group = nullptr;
  const RectMask* mask = nullptr;
  /// Of the first 64 components; any after those are asked again.
  uint64_t graphics = 0;
  bool draws = false;

  bool IsGraphic(const Object& object, size_t index) const {
    return index < 64 ? (graphics >> index & 1) != 0 : KindsOf(*object.OwnedComponents()[index]).graphic;
  }
};

Display::Effects Display::EffectsOf(const Object& object) {
  Effects effects;
  const auto& components = object.OwnedComponents();
  for (size_t i = 0; i < components.size(); ++i) {
    const Component* component = components[i].get();
    const Kinds& kinds = KindsOf(*component);
    if (kinds.selectable && !effects.control) effects.control = static_cast<const Selectable*>(component);
    if (kinds.group && !effects.group) effects.group = static_cast<const CanvasGroup*>(component);
    if (kinds.mask && !effects.mask) effects.mask = static_cast<const RectMask*>(component);
    if (kinds.graphic && i < 64) effects.graphics |= uint64_t{1} << i;
    effects.draws = effects.draws || kinds.graphic;
  }
  return effects;
}

PixelRect Display::Draw(std::optional<Painter::Moment> began) {
  const bool first = m_LastFrame == 0;
  std::swap(m_Scales, m_LastScales);
  m_Scales.clear();
  m_LastReached = 0;
  m_LastIndexed = false;
  if (std::exchange(m_LastFrame, Clock::FrameCount()) != Clock::FrameCount() - 1) m_LastScales.clear();

  const Scene& scene = Scene::Get();
  const Affine toScreen = scene.WorldToScreen();
  m_Painter.BeginFrame(scene.ScreenSize(), toScreen.xAxis.x, began);
  const Surroundings screen{.toScreen = toScreen, .clip = PixelRect::Nearest({Vec2{0}, scene.ScreenSize()})};
  DrawSubtree(scene.Root(), screen);
  // A screen built ahead waits, inactive, at the top of the scene, where it will be shown in the screen's whole
  // rectangle.
  const PixelRect changed = m_Painter.EndFrame(m_Canvas, [&] {
    if (const Ref<Object> next = AssetPack::PreparedInstance()) DrawAhead(*next, Enter(scene.Root(), screen));
  });
  // A step of the heap's growth touches new memory, which is slow: only a frame that was quick so far takes it, not
  // the first, nor one that builds or opens a screen.
  if (!first && began && std::chrono::steady_clock::now() - *began < kQuickFrame) Heap::GrowAhead();
  return changed;
}

Display::Surroundings Display::Enter(const Object& object, const Surroundings& parent) {
  return Enter(object, parent, EffectsOf(object));
}

Display::Surroundings Display::Enter(const Object& object, const Surroundings& parent, const Effects& effects) {
  Surroundings here{object.LocalRectIn(parent.rect), parent.toScreen * object.LocalToParentIn(parent.rect), parent.clip,
                    parent.tint};
  if (const auto* control = effects.control; control && control->Enabled()) {
    const float scale = control->DrawScale();
    here.toScreen = here.toScreen * Affine{{scale, 0}, {0, scale}, here.rect.Center() * (1 - scale)};
    here.tint *= control->DrawTint();
  }
  if (const auto* group = effects.group; group && group->Enabled()) here.tint.a *= Clamp01(group->alpha);
  if (effects.mask && effects.mask->Enabled()) {
    here.clip = here.clip.Intersection(PixelRect::Nearest(here.toScreen.Bounds(here.rect)));
  }
  return here;
}

void Display::DrawSubtree(const Object& object, const Surroundings& parent) {
  if (!object.ActiveSelf()) return;
  const Effects effects = EffectsOf(object);
  // Where nothing draws, there is nothing to place.
  if (!effects.draws && object.OwnedChildren().empty()) return;
  const Surroundings here = Enter(object, parent, effects);
  if (here.tint.a <= 0 || here.clip.Empty() || here.toScreen.Degenerate()) return;

  const auto& components = object.OwnedComponents();
  for (size_t i = 0; i < components.size(); ++i) {
    if (!effects.IsGraphic(object, i)) continue;
    auto* graphic = static_cast<Graphic*>(components[i].get());
    if (!graphic->Enabled()) continue;
    const auto [zooming, shrinking] = IsZooming(*graphic, here.toScreen);
    m_Painter.Place({here.toScreen, here.clip, zooming, shrinking});
    Guarded(*graphic, [&] { graphic->Draw(m_Painter, here.rect, graphic->color * here.tint); });
  }
  for (const auto& child : object.OwnedChildren()) DrawSubtree(*child, here);
}

void Display::DrawAhead(const Object& object, const Surroundings& parent) {
  Surroundings here = Enter(object, parent);
  // A fade does not change the stamps, and a screen may fade in from nothing.
  here.tint.a = parent.tint.a;
  if (here.clip.Empty() || here.toScreen.Degenerate()) return;
  for (const auto& component : object.OwnedComponents()) {
    if (!KindsOf(*component).graphic) continue;
    auto* graphic = static_cast<Graphic*>(component.get());
    if (!graphic->Enabled()) continue;
    m_Painter.Place({here.toScreen, here.clip});
    Guarded(*graphic, [&] { graphic->Draw(m_Painter, here.rect, graphic->color * here.tint); });
  }
  for (const auto& child : object.OwnedChildren()) {
    if (child->ActiveSelf()) DrawAhead(*child, here);
  }
}

std::pair<bool, bool> Display::IsZooming(const Graphic& graphic, const Affine& toScreen) {
  constexpr float kRoundingNoise = 1e-5f;
  const Vec2 scale{glm::length(toScreen.xAxis), glm::length(toScreen.yAxis)};
  const Vec2* last = LastScaleOf(graphic);
  m_Scales.push_back({&graphic, scale});
  if (!last) return {false, false};
  const bool zooming = glm::distance(*last, scale) > kRoundingNoise;
  return {zooming, zooming && scale.x < last->x && scale.y < last->y};
}

const Vec2* Display::LastScaleOf(const Graphic& graphic) {
  // Where objects were added or taken away, the walk skips a few of the last frame's graphics; a few more are looked
  // at before the graphic is looked for among them all. Once found, the walk goes on from there.
  constexpr size_t kLookAhead = 32;
  const auto reached = [&](size_t at) {
    m_LastReached = at + 1;
    return &m_LastScales[at].scale;
  };
  const size_t end = std::min(m_LastScales.size(), m_LastReached + kLookAhead);
  for (size_t at = m_LastReached; at < end; ++at) {
    if (m_LastScales[at].graphic == &graphic) return reached(at);
  }
  const auto graphicAt = [&](size_t at) { return m_LastScales[at].graphic; };
  if (!std::exchange(m_LastIndexed, true)) {
    m_LastByGraphic.resize(m_LastScales.size());
    std::iota(m_LastByGraphic.begin(), m_LastByGraphic.end(), size_t{0});
    std::ranges::sort(m_LastByGraphic, std::less{}, graphicAt);
  }
  const auto found = std::ranges::lower_bound(m_LastByGraphic, &graphic, std::less{}, graphicAt);
  return found == m_LastByGraphic.end() || graphicAt(*found) != &graphic ? nullptr : reached(*found);
}
