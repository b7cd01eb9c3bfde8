// The commands that look at the game and measure it.

#include <fmt/core.h>
#include <unistd.h>

#include "driver/driver.h"
#include "driver/finder.h"
#include "driver/frame_times.h"
#include "driver/process_status.h"
#include "engine/base/files.h"
#include "engine/draw/texture.h"
#include "engine/scene/scene.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

namespace {

/// An object without a text of its own, such as a button, answers with the first one inside it.
Json ReadText(Driver&, Arguments& arguments) {
  const Ref<Object> object = Shown(arguments.Rest("a path"));
  // An input field comes first, so that it answers with its value and not with a label inside it.
  if (const InputField* field = object->Peek<InputField>()) return {{"text", field->Value()}};
  const Ref<Text> label = object->GetInChildren<Text>();
  if (!label) throw std::runtime_error(fmt::format("\"{}\" has no text", object->Path()));
  return {{"text", label->text}};
}

Json Tree(Driver&, Arguments& arguments) {
  Object* root = &Scene::Get().Root();
  Json objects = Json::Array();
  // Without a path the walk starts at the scene's root, which is then left out. The top object of
  // a named subtree is not skipped.
  for (const Ref<Object>& object : ActiveObjectsIn(arguments.Empty() ? root : Shown(arguments.Rest("a path")))) {
    if (object == root) continue;
    const PixelRect rect = PixelRect::Nearest(ScreenRectOf(*object));
    Json entry{{"path", object->Path()}, {"rect", std::vector{rect.left, rect.top, rect.Width(), rect.Height()}}};
    // Only the object's own text is listed; unlike `text`, this does not search its children.
    if (const Text* label = object->Peek<Text>()) entry.Set("text", label->text);
    objects.Add(std::move(entry));
  }
  return {{"objects", objects}};
}

Json Shot(Driver& driver, Arguments& arguments) {
  // A relative name is resolved against the working directory of this process.
  const std::filesystem::path file = std::filesystem::absolute(arguments.Rest("a file"));
  Files::Replace(file, EncodePng(driver.Seen()));
  return {};
}

Json SwitchDrawing(Driver& driver, Arguments& arguments) {
  const std::string state = arguments.Rest("on or off");
  if (state != "on" && state != "off") throw std::runtime_error("expected on or off");
  driver.drawsEveryFrame = state == "on";
  return {};
}

// Takes its own copy because it sorts. Each share picks the nearest sample, without interpolation:
// with 5 times, p50 is index 2, and p99 is 3.96 rounded to index 4, the same as max. An empty list
// gives 0, which also keeps size() - 1 from wrapping around.
Json Percentiles(std::vector<float> times) {
  std::ranges::sort(times);
  const auto at = [&](double share) {
    return times.empty() ? 0.0 : std::round(times[std::lround(share * (times.size() - 1))] * 1000.0) / 1000;
  };
  return {{"p50", at(0.5)}, {"p99", at(0.99)}, {"max", at(1)}};
}

// The exchange leaves empty lists behind, so each `stats` covers only the frames since the one
// before.
Json TakePercentiles(FrameTimes& times) {
  return {{"logicMs", Percentiles(std::exchange(times.logicMs, {}))},
          {"drawMs", Percentiles(std::exchange(times.drawMs, {}))},
          {"frameMs", Percentiles(std::exchange(times.frameMs, {}))}};
}

// Multiplying by 10 before rounding and dividing after keeps one decimal: 15700 KiB becomes 153.3,
// then 153, then 15.3 MiB.
double MemoryMiB(std::string_view field) { return std::round(ProcessStatus(getpid(), field) * 10.0 / 1024) / 10; }

Json Stats(Driver&, Arguments& arguments) {
  arguments.End();
  // Counted before the next line empties the list; afterwards it would be 0.
  const size_t frames = FrameTimes::Elapsed().frameMs.size();
  Json stats = TakePercentiles(FrameTimes::Elapsed());
  stats.Set("cpu", TakePercentiles(FrameTimes::Cpu()));
  stats.Set("errors", TakeGuardedErrors());
  stats.Set("frames", frames);
  stats.Set("objects", Scene::Get().ObjectCount());
  stats.Set("rssMiB", MemoryMiB("VmRSS"));
  stats.Set("peakRssMiB", MemoryMiB("VmHWM"));
  return stats;
}

const bool kAdded = Driver::AddCommands(
    {{"text", ReadText}, {"tree", Tree}, {"shot", Shot}, {"draw", SwitchDrawing}, {"stats", Stats}});

}  // namespace
