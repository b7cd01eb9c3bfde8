/*
 * Moves the engine forward by hand, in frames of a thirtieth of a second, and feeds it input
 * between them. Taps and drags turn world points into pixels and run a frame after each event, so
 * that the engine meets press, move and release one at a time.
 */
#include "support/engine_test.h"

#include <thread>

#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/scene/template.h"

namespace {
constexpr double kFrameTime = 1.0 / 30;
}

void StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame(kFrameTime);
}

// Rounds to the nearest frame: 0.1 s is 3 frames, and 0.01 s is none.
void StepSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrameTime))); }

bool StepUntil(const std::function<bool()>& condition, double realSeconds) {
  // `waited` adds up the sleeps, not the time that frames take, so slow frames stretch the wait.
  // With a limit of 0 the condition is still checked once, below.
  for (double waited = 0; waited < realSeconds && !condition(); waited += kFrameTime) {
    std::this_thread::sleep_for(std::chrono::duration<double>(kFrameTime));
    StepFrames();
  }
  return condition();
}

Ref<Object> WaitingInstance(std::string_view name) {
  for (const Ref<Object>& object : Scene::Get().Root().Children()) {
    if (object->name == name && !object->ActiveSelf()) return object;
  }
  return nullptr;
}

Ref<Object> BuildFromXml(std::string_view xml) { return InstantiateTemplate(Element::Parse(xml, "test.xml"), nullptr); }

void TapObject(const Ref<Object>& object) {
  // Worked out once, so the release lands where the press did even if the object moves in between.
  const Vec2 pixel = Scene::Get().WorldToScreen() * object->WorldRect().Center();
  Input::PointerDown(pixel);
  StepFrames();
  Input::PointerUp(pixel);
  StepFrames();
}

void DragAcross(Vec2 from, Vec2 to) {
  constexpr int kFrames = 10;
  const Affine toScreen = Scene::Get().WorldToScreen();
  Input::PointerDown(toScreen * from);
  // Frame 1 is a tenth of the way and frame 10 is at `to`, where the release follows.
  for (int frame = 1; frame <= kFrames; ++frame) {
    Input::PointerMove(toScreen * Lerp(from, to, static_cast<float>(frame) / kFrames));
    StepFrames();
  }
  Input::PointerUp(toScreen * to);
  StepFrames();
}

const std::filesystem::path& TestFolder() {
  // Runs on the first call only; `mkdtemp` replaces the X's in `pattern` itself.
  static const std::filesystem::path folder = [] {
    std::string pattern = std::filesystem::temp_directory_path() / "lumenfold-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    return pattern;
  }();
  return folder;
}
