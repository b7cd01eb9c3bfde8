/*
 * Posts jobs to a fixed asio pool, each wrapped in the guard.
 */
#include "core/thread_pool.h"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

#include "engine/base/shutdown.h"

struct ThreadPoolManager::Workers {
  static constexpr int kCount = 5;
  asio::thread_pool pool{kCount};
};

void ThreadPoolManager::Init() {
  m_Workers = std::make_shared<Workers>();
  // The hook shares ownership of the workers. Stopping comes first, since join alone would also
  // wait for the queued jobs.
  Shutdown::Add([workers = m_Workers] {
    workers->pool.stop();
    workers->pool.join();
  });
}

void ThreadPoolManager::DoThing(std::function<void()> job) {
  asio::post(m_Workers->pool, [job = std::move(job)] { Guarded("worker", job); });
}
