/*
 * Prints each line and passes it to the hook under one lock, so lines from several threads do not
 * mix.
 */
#include "engine/base/console.h"

#include <cstdio>
#include <mutex>

namespace {
// Recursive because a hook runs with the lock held and may itself print.
std::recursive_mutex consoleLock;
Console::Hook currentHook;
}  // namespace

void Console::Print(LogType type, const std::string& text) {
  const std::lock_guard lock(consoleLock);
  std::fprintf(stderr, "[%s] %s\n", TypeName(type), text.c_str());
  if (currentHook) currentHook(type, text);
}

const char* Console::TypeName(LogType type) {
  // In the order of `LogType`, whose value is the index.
  constexpr const char* kNames[] = {"Log", "Warning", "Error", "Exception"};
  return kNames[static_cast<int>(type)];
}

void Console::SetHook(Hook hook) {
  const std::lock_guard lock(consoleLock);
  currentHook = std::move(hook);
}
