// Measures the game's speed and balance. The arguments name the parts to run; without any, all run.

#include <fmt/core.h>

#include <cmath>

#include "benchmark/benchmark.h"
#include "support/engine_test.h"

namespace {

// The names are what the command line accepts, and their order is the order of a full run.
const std::pair<std::string_view, void (*)()> kParts[] = {
    {"scene", MeasureScene}, {"start", MeasureStart}, {"window", MeasureWindow},       {"round", MeasureRound},
    {"rooms", MeasureRooms}, {"menus", MeasureMenus}, {"endurance", MeasureEndurance}, {"balance", MeasureBalance}};

// Counts missed limits and parts that threw, and decides the exit status.
int shortfalls = 0;

// For display only; limits are judged on the unrounded value. Against a limit of 120, a value of
// 120.004 prints as 120 and is still SHORT.
double Rounded(double value) { return std::round(value * 100) / 100; }

void PrintLine(const std::string& figure, double value, const std::string& remark) {
  fmt::print("  {:<64}{:>9}  {}\n", figure, Rounded(value), remark);
}

void Judge(const std::string& figure, double value, const std::string& limit, bool holds) {
  shortfalls += !holds;
  PrintLine(figure, value, fmt::format("{:<36}{}", limit, holds ? "PASS" : "SHORT"));
}

// An exception ends only its own part: it counts as a shortfall and the next part still runs.
void Run(std::string_view name) {
  const auto part = std::ranges::find(kParts, name, [](const auto& entry) { return entry.first; });
  fmt::print("{}\n", name);
  try {
    // Thrown inside the try block, so a mistyped name also makes the whole run fail.
    if (part == std::end(kParts)) throw std::runtime_error("there is no such part");
    part->second();
  } catch (const std::exception& error) {
    ++shortfalls;
    fmt::print("  FAILED: {}\n", error.what());
  }
}

}  // namespace

void AtMost(const std::string& figure, double value, double limit) {
  Judge(figure, value, fmt::format("at most {}", limit), value <= limit);
}

void AtLeast(const std::string& figure, double value, double limit) {
  Judge(figure, value, fmt::format("at least {}", limit), value >= limit);
}

// With a reference of 4 ms and a ratio of 1.5, a value of 9 ms prints 2.25 x and is SHORT, as the
// most allowed is 6 ms.
void AtMostTimes(const std::string& figure, double value, const Reference& reference, double ratio) {
  const std::string limit =
      fmt::format("{:.2f} x {} {:<6} at most {}", value / reference.ms, reference.name, Rounded(reference.ms), ratio);
  Judge(figure, value, limit, value <= ratio * reference.ms);
}

void Note(const std::string& figure, double value) { PrintLine(figure, value, ""); }

int main(int argc, char** argv) {
  // Line buffering shows each figure as soon as it is known, even through a pipe. It has to be set
  // before anything is printed.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  fmt::print(
      "Each figure, then its limit: a plain one, or its ratio to a reference of this run and the most it may be.\n");
  for (int i = 1; i < argc; ++i) Run(argv[i]);
  if (argc == 1) {
    for (const auto& part : kParts) Run(part.first);
  }
  // Comes after the last part, since parts keep their game data in this folder.
  std::filesystem::remove_all(TestFolder());
  return shortfalls == 0 ? 0 : 1;
}
