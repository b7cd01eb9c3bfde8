#include "engine/base/shutdown.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace {

std::atomic<bool> begun = false;
std::mutex stepsLock;
constinit std::vector<std::function<void()>> steps;

std::function<void()> TakeLastStep() {
  const std::lock_guard lock(stepsLock);
  if (steps.empty()) return nullptr;
  auto step = std::move(steps.back());
  steps.pop_back();
  return step;
}

struct StepRunner {
  ~StepRunner() {
    begun = true;
    while (const auto step = TakeLastStep()) step();
  }
};

// On exit the main thread's thread-locals are destroyed before all statics and `atexit` handlers, whenever those
// were set up. No other hook is that early.
[[maybe_unused]] const bool kArmed = [] {
  thread_local StepRunner runner;
  return true;
}();

}  // namespace

void Shutdown::Add(std::function<void()> step) {
  const std::lock_guard lock(stepsLock);
  steps.push_back(std::move(step));
}

bool Shutdown::Begun() { return begun; }
