// What drawing costs on this machine, measured in the same run as the game, so that the limits of the game's frames
// are ratios to it and a shortfall is the game's and not the machine's.

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <optional>

#include "benchmark/benchmark.h"
#include "engine/draw/blend.h"
#include "engine/scene/scene.h"
#include "support/child_process.h"

namespace {

// A dim, as the game's dialogs lay over the screen.
constexpr Pixel kDim = 0xb012062e;
constexpr int kRepeats = 41;
// The scene draws anew from 1 s on, once the first frames have made its stamps; from 4 s on its cards zoom too.
constexpr double kSettling = 1, kAnew = 3, kZooming = 4.2, kAtRest = 2;
// The scene lays several layers over most of its pixels, each a copy or a blend, so it may cost several floors.
constexpr double kSceneToFloor = 10;
constexpr double kZoomingToAnew = 2;

double ThreadCpuMs() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/// The median of several runs of `work`, in CPU ms.
template <class Work>
double MedianMs(Work work) {
  std::vector<double> times;
  for (int i = 0; i < kRepeats; ++i) {
    const double start = ThreadCpuMs();
    work();
    times.push_back(ThreadCpuMs() - start);
  }
  std::ranges::nth_element(times, times.begin() + kRepeats / 2);
  return times[kRepeats / 2];
}

struct Floor {
  double copyMs = 0;
  double blendMs = 0;
};

/// One frame of the reference size copied, and one full-screen dim blended over it: what no frame that draws every
/// pixel can do without. Both go to memory, which is what sets them apart from one machine to the next.
Floor MeasureFloor() {
  const int width = Scene::kReferenceSize.x, height = Scene::kReferenceSize.y;
  Bitmap shown(width, height, 0xff402060), drawn(width, height);
  Floor floor;
  floor.copyMs =
      MedianMs([&] { std::memcpy(drawn.pixels.data(), shown.pixels.data(), drawn.pixels.size() * sizeof(Pixel)); });
  floor.blendMs = MedianMs([&] {
    for (int y = 0; y < height; ++y) BlendColor(drawn.Row(y), kDim, width);
  });
  return floor;
}

/// CPU ms of the drawing in one stretch of the scene, in a driver of its own.
struct SceneTimes {
  Json firstFrame, anew, zooming, atRest;
};

SceneTimes MeasureSceneTimes() {
  OtherPlayer scene("scene", {"--offline", "--seed", "1", "--set", "scene=Prefabs/Developer/DrawingLoad"});
  const auto drawing = [&](double seconds) {
    scene.Step(seconds);
    return scene.Command("stats")["cpu"]["drawMs"];
  };
  scene.Command("draw on");
  SceneTimes times;
  times.firstFrame = drawing(Driver::kFrameTime);
  drawing(kSettling - Driver::kFrameTime);
  times.anew = drawing(kAnew);
  times.zooming = drawing(kZooming);
  times.atRest = drawing(kAtRest);
  return times;
}

struct References {
  Floor floor;
  SceneTimes scene;
};

/// Measured once a run, on first use, and printed then.
const References& Measured() {
  static std::optional<References> references;
  if (!references) {
    references = References{MeasureFloor(), MeasureSceneTimes()};
    const Floor& floor = references->floor;
    Note("reference: one 1334 x 750 frame copied (CPU ms)", floor.copyMs);
    Note("reference: one full-screen blend (CPU ms)", floor.blendMs);
    Note("reference: the floor, both together (CPU ms)", floor.copyMs + floor.blendMs);
    Note("reference: the synthetic scene drawn anew, p99 (CPU ms)", references->scene.anew["p99"].AsDouble());
  }
  return *references;
}

}  // namespace

Reference FloorReference() {
  const Floor& floor = Measured().floor;
  return {"floor", floor.copyMs + floor.blendMs};
}

Reference SceneReference() { return {"scene", Measured().scene.anew["p99"].AsDouble()}; }

void MeasureScene() {
  const Reference floor = FloorReference(), scene = SceneReference();
  const SceneTimes& times = Measured().scene;
  fmt::print("  drawing 608 sprites and 400 glyphs (CPU ms)      p50     p99     max\n");
  for (const auto& [phase, drawing] : {std::pair{"the first frame, every stamp made", &times.firstFrame},
                                       {"every pixel anew", &times.anew},
                                       {"every card zooming as well", &times.zooming},
                                       {"at rest", &times.atRest}}) {
    fmt::print("  {:<45}{:>8.2f}{:>8.2f}{:>8.2f}\n", phase, (*drawing)["p50"].AsDouble(), (*drawing)["p99"].AsDouble(),
               (*drawing)["max"].AsDouble());
  }
  AtMostTimes("the scene drawn anew at p99 (CPU ms)", scene.ms, floor, kSceneToFloor);
  AtMostTimes("the scene with every card zooming, at p99 (CPU ms)", times.zooming["p99"].AsDouble(), scene,
              kZoomingToAnew);
}
