#pragma once

#include <functional>
#include <memory>

#include "core/singleton.h"

/// Five worker threads that take jobs in the order they were queued. When the program exits, waiting jobs are
/// dropped and running ones are awaited, so a long job should watch `Shutdown::Begun`.
class ThreadPoolManager : public SingleSysObj<ThreadPoolManager> {
 public:
  /// Queues a job and returns at once. The job runs inside the guard.
  void DoThing(std::function<void()> job);

 private:
  struct Workers;

  void Init() override;

  std::shared_ptr<Workers> m_Workers;
};
