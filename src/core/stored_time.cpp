/*
 * Reads ticks from text; unreadable text becomes -1, so one range check rejects it along with
 * negative times.
 */
#include "core/stored_time.h"

#include "core/util.h"

std::optional<DateTime> ParseStoredTime(std::string_view ticks) {
  constexpr int kFirstYearBeyond = 10000;
  const DateTime time{Util::TryParseLong(ticks).value_or(-1)};
  if (time.ticks < 0 || time >= DateTime::FromDate(kFirstYearBeyond, 1, 1)) return std::nullopt;
  return time;
}
