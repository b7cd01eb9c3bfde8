/*
 * Sends copies of a template across the world and reports each landing and the last one.
 * ShowFlyObj puts the settings into one shared Flight, Launch makes a copy and starts its tweens,
 * and a scheduled Land ends it. The scheduled steps hold the Flight, so it lives until the last of
 * them has run.
 */
#include "ui/animation/flying_objects.h"

#include "core/scheduler.h"
#include "ui/animation/linear_tween.h"

namespace {

/// What the scheduled steps of one call share.
struct Flight {
  Ref<Object> source;
  Ref<Object> parent;
  Vec3 start;
  Vec3 end;
  Vec3 endScale;
  float time;
  // Landings still to come, including copies not launched yet. With a count of 3 it goes 3, 2, 1,
  // 0, and onFinish runs at the third landing.
  int underway;
  Action<Ref<Object>> onLanding;
  Action<> onFinish;
};

void Land(Flight& flight, const Ref<Object>& copy) {
  // The callback comes before Destroy because it is handed the copy.
  Guarded("landing", [&] { flight.onLanding(copy); });
  Destroy(copy);
  if (--flight.underway == 0) flight.onFinish();
}

void Launch(const std::shared_ptr<Flight>& flight) {
  Ref<Object> copy;
  // An empty parent is allowed and means that the template has none. A parent that was set but has
  // since been destroyed also tests false, yet differs from an empty reference, and then no copy
  // is made.
  if (flight->source && (flight->parent || flight->parent == Ref<Object>())) {
    copy = Instantiate(flight->source, flight->parent);
    copy->SetActive(true);
    copy->SetSize(flight->source->Size());
    copy->SetPosition(flight->start);
    LinerTween::LinerMoveTo(copy, flight->end, flight->time);
    LinerTween::LinerScaleTo(copy, flight->endScale, flight->time);
  }
  // Scheduled even when no copy was made, since a skipped landing would keep `underway` above 0
  // and onFinish would never run.
  SchudleManger::instance().Schudle([flight, copy] { Land(*flight, copy); }, flight->time);
}

}  // namespace

void FlyObjManager::ShowFlyObj(const Ref<Object>& source, Vec3 startPos, Vec3 endPos, Vec3 endScale, float time,
                               float delay, int count, Action<Ref<Object>> perCallback, Action<> finishcallback,
                               const Ref<Object>& parent) {
  if (!source) return;
  const auto flight = std::make_shared<Flight>(Flight{source, parent ? parent : source->Parent(), startPos, endPos,
                                                      endScale, time, count, perCallback, finishcallback});
  // The scheduler runs a step without delay once only, and the finish would then wait for copies that never fly.
  if (delay <= 0) {
    for (int i = 0; i < count; ++i) Launch(flight);
    return;
  }
  SchudleManger::instance().Schudle([flight] { Launch(flight); }, delay, true, count);
}

void FlyObjManager::FlyObj(const Ref<Object>& source, Vec3 startpos, Vec3 endPos, float time, float delay, int count,
                           Action<> finishcallback, const Ref<Object>& parent) {
  // The test is needed here as well, because the template's scale is read before ShowFlyObj can
  // check it.
  if (source) ShowFlyObj(source, startpos, endPos, source->localScale, time, delay, count, {}, finishcallback, parent);
}

void FlyObjManager::FlyObj(const Ref<Object>& source, Vec3 endPos, float time, float delay, int count,
                           Action<> finishcallback, const Ref<Object>& parent) {
  if (source) FlyObj(source, source->Position(), endPos, time, delay, count, finishcallback, parent);
}
