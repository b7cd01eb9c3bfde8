#pragma once

#include <deque>
#include <mutex>
#include <optional>

/// A first-in, first-out queue by which any thread hands things to the main one.
template <class T>
class LockedQueue {
 public:
  void Push(T item) {
    const std::lock_guard lock(m_Lock);
    m_Items.push_back(std::move(item));
  }

  std::optional<T> Pop() {
    const std::lock_guard lock(m_Lock);
    if (m_Items.empty()) return std::nullopt;
    std::optional<T> oldest = std::move(m_Items.front());
    m_Items.pop_front();
    return oldest;
  }

  /// Hands at most `budget` items to `handle`, those pushed meanwhile included. The lock is not held during a call.
  template <class Handler>
  void Drain(int budget, Handler handle) {
    for (; budget > 0; --budget) {
      std::optional<T> item = Pop();
      if (!item) return;
      handle(*item);
    }
  }

  void Clear() {
    const std::lock_guard lock(m_Lock);
    m_Items.clear();
  }

 private:
  std::mutex m_Lock;
  std::deque<T> m_Items;
};
