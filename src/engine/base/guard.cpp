/*
 * Turns the exception being handled into text, prints it if the switch allows, and keeps it in a
 * locked list until the list is taken. Threads share that list, and taking it leaves it empty.
 */
#include "engine/base/guard.h"

#include <mutex>
#include <utility>

#include "engine/base/console.h"
#include "engine/base/ref.h"

namespace {

// In a real game nobody collects the errors, and one that repeats every frame must not eat the memory.
constexpr size_t kMostErrorsKept = 200;

std::mutex errorsLock;
std::vector<std::string> errors;

std::function<bool()>& PrintingSwitch() {
  static std::function<bool()> isOn;
  return isOn;
}

}  // namespace

std::string CurrentExceptionText() {
  try {
    // Rethrowing needs an exception in progress: outside a catch block it ends the program.
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

void ReportCurrentException(std::string_view where) {
  const std::string text = std::string(where) + ": " + CurrentExceptionText();
  if (!PrintingSwitch() || PrintingSwitch()()) Console::Print(LogType::Exception, text);
  const std::lock_guard lock(errorsLock);
  // Once full, the list keeps the earliest errors and drops new ones; printing goes on.
  if (errors.size() < kMostErrorsKept) errors.push_back(text);
}

void ReportCurrentException(const Living& where) { ReportCurrentException(where.Path()); }

void PrintReportedExceptionsWhile(std::function<bool()> isOn) { PrintingSwitch() = std::move(isOn); }

std::vector<std::string> TakeGuardedErrors() {
  const std::lock_guard lock(errorsLock);
  return std::exchange(errors, {});
}
