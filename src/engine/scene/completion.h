#pragma once

#include <memory>

#include "engine/scene/routine.h"

/// Lets a routine wait for a callback, which may safely come after the routine has ended.
///
///     const Completion closed;
///     ShowPopup(closed.Callback());
///     co_await closed.Reached();
class Completion {
 public:
  Action<> Callback() const {
    return [done = m_Done] { *done = true; };
  }
  Wait Reached() const {
    return Until([done = m_Done] { return *done; });
  }

 private:
  std::shared_ptr<bool> m_Done = std::make_shared<bool>(false);
};
