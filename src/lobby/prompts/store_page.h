#pragma once

#include <string>

#include "engine/base/application.h"

/// A channel without a store has empty links, which open nothing.
inline void OpenStorePage(const std::string& link) {
  if (!link.empty()) Application::Get().openUrl(link);
}
