#include "engine/animation/tween.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {

enum class Kind { Move, Scale, Rotation };

/// One thing about an object that can be tweened.
struct Property {
  Kind kind;
  Vec3 (*get)(const Object&);
  void (*set)(Object&, Vec3);
};

constexpr Property kLocalPosition{Kind::Move, [](const Object& o) { return o.LocalPosition(); },
                                  [](Object& o, Vec3 v) { o.SetLocalPosition(v); }};
constexpr Property kScale{Kind::Scale, [](const Object& o) { return o.localScale; },
                          [](Object& o, Vec3 v) { o.localScale = v; }};
constexpr Property kAngles{Kind::Rotation, [](const Object& o) { return o.EulerAngles(); },
                           [](Object& o, Vec3 v) { o.SetEulerAngles(v); }};
constexpr Property kLocalAngles{Kind::Rotation, [](const Object& o) { return o.localEulerAngles; },
                                [](Object& o, Vec3 v) { o.localEulerAngles = v; }};

struct Running {
  Ref<Object> target;
  Property property;
  /// The property's value at a progress from 0 to 1.
  std::function<Vec3(float)> valueAt;
  float duration;
  bool isShake = false;
  float elapsed = 0;

  void Apply(float progress) const { property.set(*target, valueAt(progress)); }
};

std::vector<Running> tweens;

/// Ends the running tween of the property's kind, and gives the value that the next one starts from.
Vec3 TakeOver(const Ref<Object>& target, const Property& property) {
  std::erase_if(tweens, [&](const Running& tween) {
    if (tween.target != target || tween.property.kind != property.kind) return false;
    if (tween.isShake) tween.Apply(1);  // Or shakes in quick succession would leave it askew.
    return true;
  });
  return property.get(*target);
}

void Begin(Running tween) {
  if (tween.duration > 0) {
    tweens.push_back(std::move(tween));
  } else {
    tween.Apply(1);
  }
}

void Glide(const Ref<Object>& target, const Property& property, Vec3 goal, float seconds, Ease ease) {
  if (!target) return;
  Vec3 start = TakeOver(target, property);
  if (property.kind == Kind::Rotation) start += 360.0f * glm::round((goal - start) / 360.0f);  // The short way round.
  Begin({target, property, [=](float t) { return glm::mix(start, goal, Eased(ease, t)); }, seconds});
}

void Shake(const Ref<Object>& target, const Property& property, Vec3 amount, float seconds) {
  if (!target) return;
  constexpr float kRadiansPerSecond = 7 * 2 * std::numbers::pi_v<float>;
  const Vec3 rest = TakeOver(target, property);
  const auto valueAt = [=](float t) { return rest + amount * (1 - t) * std::sin(t * seconds * kRadiansPerSecond); };
  Begin({target, property, valueAt, seconds, true});
}

/// A Catmull-Rom curve that gives each leg the same time.
Vec3 PointOnCurve(const std::vector<Vec3>& points, float progress) {
  const int last = static_cast<int>(points.size()) - 1;
  const int leg = std::clamp(static_cast<int>(progress * last), 0, last - 1);
  const float t = progress * last - leg;
  const Vec3 a = points[std::max(leg - 1, 0)], b = points[leg], c = points[leg + 1],
             d = points[std::min(leg + 2, last)];
  return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

}  // namespace

void Tween::MoveTo(const Ref<Object>& target, Vec3 worldPosition, float seconds, Ease ease) {
  if (target) LocalMoveTo(target, target->ToParentSpace(worldPosition), seconds, ease);
}

void Tween::LocalMoveTo(const Ref<Object>& target, Vec3 localPosition, float seconds, Ease ease) {
  Glide(target, kLocalPosition, localPosition, seconds, ease);
}

void Tween::MoveAlong(const Ref<Object>& target, std::vector<Vec3> points, float seconds, Ease ease) {
  if (!target || points.empty()) return;
  for (Vec3& point : points) point = target->ToParentSpace(point);
  const Vec3 start = TakeOver(target, kLocalPosition);
  if (points.size() == 1 || glm::distance(start, points.front()) > 1) points.insert(points.begin(), start);
  Begin({target, kLocalPosition, [=](float t) { return PointOnCurve(points, Eased(ease, t)); }, seconds});
}

void Tween::ScaleTo(const Ref<Object>& target, Vec3 scale, float seconds, Ease ease) {
  Glide(target, kScale, scale, seconds, ease);
}

void Tween::RotateTo(const Ref<Object>& target, Vec3 worldAngles, float seconds, Ease ease) {
  Glide(target, kAngles, worldAngles, seconds, ease);
}

void Tween::LocalRotateTo(const Ref<Object>& target, Vec3 localAngles, float seconds, Ease ease) {
  Glide(target, kLocalAngles, localAngles, seconds, ease);
}

void Tween::ShakeRotation(const Ref<Object>& target, Vec3 amount, float seconds) {
  Shake(target, kLocalAngles, amount, seconds);
}

void Tween::ShakeScale(const Ref<Object>& target, Vec3 amount, float seconds) {
  Shake(target, kScale, amount, seconds);
}

void Tween::AdvanceAll(float seconds) {
  for (Running& tween : tweens) {
    if (!tween.target || !tween.target->ActiveInHierarchy()) continue;
    tween.elapsed += seconds;
    tween.Apply(Clamp01(tween.elapsed / tween.duration));
  }
  std::erase_if(tweens, [](const Running& tween) { return !tween.target || tween.elapsed >= tween.duration; });
}
