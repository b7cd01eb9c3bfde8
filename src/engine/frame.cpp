#include "engine/frame.h"

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

void RunFrame(double seconds) {
  Scene& scene = Scene::Get();
  Clock::Advance(seconds);
  Input::Dispatch();
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunRoutines();
  // What was created during this frame must not be drawn before its first-frame step has set it up.
  scene.RunStarts();
  scene.RunLateUpdates();
  scene.FreeDestroyed();
}
