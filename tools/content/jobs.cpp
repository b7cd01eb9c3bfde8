/*
 * Threads take job numbers from one shared counter until it runs out, and what fails is gathered
 * into a single error.
 */
#include "jobs.h"

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "engine/base/element.h"

namespace {

void Run(size_t count, const std::function<void(size_t)>& job, size_t threadCount) {
  std::atomic<size_t> next = 0;
  std::mutex lock;
  // A set drops repeated messages and sorts the rest, so their order does not depend on which
  // thread failed first.
  std::set<std::string> failures;
  const auto work = [&] {
    for (size_t i = next++; i < count; i = next++) {
      try {
        job(i);
      } catch (const std::exception& error) {
        const std::lock_guard hold(lock);
        failures.insert(error.what());
      }
    }
  };
  std::vector<std::jthread> helpers;
  // Starts at 1 because the calling thread works too. A thread count of 0, which
  // hardware_concurrency may return, just means no helpers.
  for (size_t i = 1; i < std::min(threadCount, count); ++i) helpers.emplace_back(work);
  work();
  // Joins the helpers, so `failures` can be read without the lock.
  helpers.clear();
  if (!failures.empty()) throw ContentError("", fmt::format("{}", fmt::join(failures, "\n")));
}

}  // namespace

void RunAll(size_t count, const std::function<void(size_t)>& job) { Run(count, job, 1); }

void RunAllInParallel(size_t count, const std::function<void(size_t)>& job) {
  Run(count, job, std::thread::hardware_concurrency());
}
