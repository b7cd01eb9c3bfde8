#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Living;

/// The message of the exception being handled.
std::string CurrentExceptionText();

/// Counts the exception being handled and prints it as an error. `where` says what was running.
void ReportCurrentException(std::string_view where);
void ReportCurrentException(const Living& where);

/// Whether a reported exception is printed as well as counted; without a switch, it always is. The game ties it to
/// its logging switch. Set it before the first report.
void PrintReportedExceptionsWhile(std::function<bool()> isOn);

/// The texts of the errors reported since the last call.
std::vector<std::string> TakeGuardedErrors();

/// Runs a step so that an exception ends that step only. Returns whether it ran to its end.
template <class Where, class Step>
bool Guarded(const Where& where, Step&& step) {
  try {
    step();
    return true;
  } catch (...) {
    ReportCurrentException(where);
    return false;
  }
}
