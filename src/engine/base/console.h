#pragma once

#include <functional>
#include <string>

enum class LogType { Log, Warning, Error, Exception };

/// The engine's console: lines go to stderr and to one optional hook. Usable from any thread.
namespace Console {

using Hook = std::function<void(LogType type, const std::string& text)>;

void Print(LogType type, const std::string& text);
const char* TypeName(LogType type);
/// The hook hears every line, on the thread that prints it.
void SetHook(Hook hook);

}  // namespace Console
