// The commands that let time pass and give input.

#include <fmt/core.h>

#include "driver/finder.h"
#include "driver/gestures.h"
#include "engine/input/input.h"

namespace {

constexpr double kDefaultPatience = 30;

Json Step(Driver& driver, Arguments& arguments) {
  const double seconds = arguments.Seconds();
  arguments.End();
  driver.RunSeconds(seconds);
  return {};
}

Json WaitUntil(Driver& driver, Arguments& arguments) {
  const std::string path = arguments.Word("a path");
  const double patience = arguments.Empty() ? kDefaultPatience : arguments.Seconds();
  arguments.End();
  // The object is looked up before the time is checked, so a patience of 0 still succeeds when it
  // is already shown. Patience is counted in frames run, not on a real clock, so a slow machine
  // doesn't use it up sooner.
  for (int frames = 0; !FindShown(path); ++frames) {
    if (frames * Driver::kFrameTime >= patience)
      throw std::runtime_error(fmt::format("\"{}\" did not appear in {} s", path, patience));
    driver.RunFrames();
  }
  return {};
}

Json ShiftClock(Driver&, Arguments& arguments) {
  const double seconds = arguments.Number("seconds");
  arguments.End();
  // Runs no frame itself, so a script has to step before the game's frames meet the new time.
  Clock::ShiftWall(seconds);
  return {};
}

// The test reads ahead on a copy, which leaves the real arguments at the first word for whichever
// branch follows. "120 300" is a pixel, while "120" alone or "120 Item" goes to the finder as a
// path.
Json Tap(Driver& driver, Arguments& arguments) {
  // An object may be named by a number, so one number alone is a path.
  if (Arguments ahead = arguments; ahead.NextIsNumber() && (ahead.Word("X"), ahead.NextIsNumber())) {
    const Vec2 pixel = arguments.Pixel();
    arguments.End();
    Gestures::Tap(driver, pixel);
  } else {
    Gestures::Tap(driver, Shown(arguments.Rest("a path, or X and Y")));
  }
  return {};
}

Json Drag(Driver& driver, Arguments& arguments) {
  // Both points are read into locals because the order in which call arguments are evaluated is
  // not fixed, and the ends could be swapped.
  const Vec2 from = arguments.Pixel();
  const Vec2 to = arguments.Pixel();
  const double seconds = arguments.Seconds();
  arguments.End();
  Gestures::Drag(driver, from, to, seconds);
  return {};
}

Json Type(Driver& driver, Arguments& arguments) {
  const std::string text = arguments.Rest("a text");
  if (!Input::KeyboardFocus()) throw std::runtime_error("no input field has the keyboard: tap one first");
  Input::TypeText(text);
  // Runs the game on before the answer goes out, so that the next command finds the text already
  // handled.
  driver.RunFrames();
  return {};
}

Json PressKey(Driver& driver, Arguments& arguments) {
  static const std::map<std::string, Key> kKeys{
      {"backspace", Key::Backspace}, {"enter", Key::Enter}, {"paste", Key::Paste}};
  const auto key = kKeys.find(arguments.Rest("a key"));
  if (key == kKeys.end()) throw std::runtime_error("expected backspace, enter or paste");
  Input::PressKey(key->second);
  driver.RunFrames();
  return {};
}

// The gesture is a template argument, so each one gets a plain function of its own with the
// signature that the command table takes.
template <void (*gesture)(Driver&)>
Json Plain(Driver& driver, Arguments& arguments) {
  arguments.End();
  gesture(driver);
  return {};
}

Json Drop(Driver& driver, Arguments& arguments) {
  Application::Get().onFileDropped(arguments.Rest("a file"));
  driver.RunFrames();
  return {};
}

// The constant exists for its initialiser, which adds the commands during start-up without main
// naming them.
const bool kAdded = Driver::AddCommands({
    {"step", Step},
    {"until", WaitUntil},
    {"clock", ShiftClock},
    {"tap", Tap},
    {"drag", Drag},
    {"type", Type},
    {"key", PressKey},
    {"back", Plain<Gestures::Back>},
    {"focus", Plain<Gestures::LoseAndRegainFocus>},
    {"drop", Drop},
});

}  // namespace
