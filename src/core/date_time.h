#pragma once

#include <chrono>
#include <cstdint>
#include <string>

/// A length of time in ticks of 100 ns. It mixes with the standard durations: `span >= std::chrono::hours(24)`.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

/// A reading of a calendar and clock, in ticks of 100 ns since 0001-01-01 00:00, as the stored files hold it. It
/// does not know its time zone.
struct DateTime {
  /// Local time, by the engine's wall clock.
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime FromDate(int year, int month, int day);
  static DateTime UnixEpoch() { return FromDate(1970, 1, 1); }

  /// This UTC time as the local clock shows it.
  DateTime ToLocalTime() const;
  /// The midnight that starts its day.
  DateTime Date() const { return *this - TimeOfDay(); }
  TimeSpan TimeOfDay() const { return TimeSpan{ticks} % std::chrono::days{1}; }
  int Day() const;
  /// By a `strftime` pattern, as "%Y-%m-%d %H:%M".
  std::string Format(const char* pattern) const;

  DateTime operator+(TimeSpan span) const { return {ticks + span.count()}; }
  DateTime operator-(TimeSpan span) const { return {ticks - span.count()}; }
  TimeSpan operator-(DateTime earlier) const { return TimeSpan{ticks - earlier.ticks}; }
  auto operator<=>(const DateTime&) const = default;

  int64_t ticks = 0;
};
