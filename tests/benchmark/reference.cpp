// What drawing costs on this machine, measured in the same run as the game, so that the limits of the game's frames
// are ratios to it and a shortfall is the game's and not the machine's.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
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
// Passes of the scene drawn anew, each in a fresh driver, that the reference is the median of.
constexpr int kPasses = 7;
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

/// The synthetic scene in a driver and a data folder of its own, each pass as the first.
class ScenePass {
 public:
  ScenePass() : m_Scene(fmt::format("scene{}", ++count), {"--offline", "--seed", "1", "--set", kScene}) {
    m_Scene.Command("draw on");
  }

  /// CPU ms of the drawing over the next `seconds`.
  Json Drawing(double seconds) {
    m_Scene.Step(seconds);
    return m_Scene.Command("stats")["cpu"]["drawMs"];
  }

 private:
  static constexpr char kScene[] = "scene=Prefabs/Developer/DrawingLoad";
  static inline int count = 0;
  OtherPlayer m_Scene;
};

/// CPU ms of the drawing in one stretch of the scene.
struct SceneTimes {
  Json firstFrame, anew, zooming, atRest;
};

SceneTimes MeasureSceneTimes() {
  ScenePass scene;
  SceneTimes times;
  times.firstFrame = scene.Drawing(Driver::kFrameTime);
  scene.Drawing(kSettling - Driver::kFrameTime);
  times.anew = scene.Drawing(kAnew);
  times.zooming = scene.Drawing(kZooming);
  times.atRest = scene.Drawing(kAtRest);
  return times;
}

double AnewAgain() {
  ScenePass scene;
  scene.Drawing(kSettling);
  return scene.Drawing(kAnew)["p99"].AsDouble();
}

/// The p99s of a pass drawn anew, and of the zoom that follows it.
struct AnewAndZooming {
  double anew = 0, zooming = 0;
};

AnewAndZooming AnewAndZoomingAgain() {
  ScenePass scene;
  scene.Drawing(kSettling);
  const double anew = scene.Drawing(kAnew)["p99"].AsDouble();
  return {anew, scene.Drawing(kZooming)["p99"].AsDouble()};
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// The scene drawn anew, at p99, in several passes over the run. A pass is 180 frames, a fraction of a second of the
/// machine's time, and a burst of other work on the machine then would move every ratio: the median of the passes is
/// the reference, and a part that has played for long takes a few more passes before it is judged, so that the
/// reference and its figures share the machine's state.
class SceneAnew {
 public:
  void Add(double p99) {
    m_P99s.push_back(p99);
    m_Last = std::chrono::steady_clock::now();
  }

  double Reference() {
    if (std::chrono::steady_clock::now() - m_Last > kStale) {
      for (int i = 0; i < kLaterPasses; ++i) Add(AnewAgain());
      Print();
    }
    return Median(m_P99s);
  }

  void Print() const {
    Note("reference: the synthetic scene drawn anew, p99 (CPU ms)", Median(m_P99s));
    fmt::print("    the median of {} passes: {:.2f}\n", m_P99s.size(), fmt::join(m_P99s, " "));
  }

 private:
  static constexpr int kLaterPasses = 3;
  static constexpr std::chrono::seconds kStale{30};
  std::vector<double> m_P99s;
  std::chrono::steady_clock::time_point m_Last;
};

struct References {
  Floor floor;
  SceneTimes scene;
  SceneAnew anew;
  /// The zoom's p99 in each of the first passes. Its p99 is its second slowest frame, so it too is the median of
  /// passes, each measured just after the pass drawn anew that it is judged against.
  std::vector<double> zooming;
};

/// Measured on first use, and printed then.
References& Measured() {
  static std::optional<References> references;
  if (!references) {
    references = References{MeasureFloor(), MeasureSceneTimes()};
    references->anew.Add(references->scene.anew["p99"].AsDouble());
    references->zooming.push_back(references->scene.zooming["p99"].AsDouble());
    for (int i = 1; i < kPasses; ++i) {
      const AnewAndZooming pass = AnewAndZoomingAgain();
      references->anew.Add(pass.anew);
      references->zooming.push_back(pass.zooming);
    }
    const Floor& floor = references->floor;
    Note("reference: one 1334 x 750 frame copied (CPU ms)", floor.copyMs);
    Note("reference: one full-screen blend (CPU ms)", floor.blendMs);
    Note("reference: the floor, both together (CPU ms)", floor.copyMs + floor.blendMs);
    references->anew.Print();
  }
  return *references;
}

}  // namespace

Reference FloorReference() {
  const Floor& floor = Measured().floor;
  return {"floor", floor.copyMs + floor.blendMs};
}

Reference SceneReference() { return {"scene", Measured().anew.Reference()}; }

void MeasureScene() {
  const Reference floor = FloorReference(), scene = SceneReference();
  const SceneTimes& times = Measured().scene;
  const std::vector<double>& zooming = Measured().zooming;
  fmt::print("  drawing 608 sprites and 400 glyphs (CPU ms)      p50     p99     max\n");
  for (const auto& [phase, drawing] : {std::pair{"the first frame, every stamp made", &times.firstFrame},
                                       {"every pixel anew", &times.anew},
                                       {"every card zooming as well", &times.zooming},
                                       {"at rest", &times.atRest}}) {
    fmt::print("  {:<45}{:>8.2f}{:>8.2f}{:>8.2f}\n", phase, (*drawing)["p50"].AsDouble(), (*drawing)["p99"].AsDouble(),
               (*drawing)["max"].AsDouble());
  }
  AtMostTimes("the scene drawn anew at p99 (CPU ms)", scene.ms, floor, kSceneToFloor);
  AtMostTimes("the scene with every card zooming, at p99 (CPU ms)", Median(zooming), scene, kZoomingToAnew);
  fmt::print("    the median of {} passes: {:.2f}\n", zooming.size(), fmt::join(zooming, " "));
}
