#include "engine/frame.h"

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/widgets/layout.h"

void RunFrame(double seconds) {
  Scene& scene = Scene::Get();
  Clock::Advance(seconds);
  Input::Dispatch();
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunRoutines();
  Animation::AdvanceAll(Clock::DeltaTime());
  Tween::AdvanceAll(Clock::DeltaTime());
  // What was created during this frame must not be drawn before its first-frame step has set it up.
  scene.RunStarts();
  scene.RunLateUpdates();
  LayoutController::RunAll();
  scene.FreeDestroyed();
}
