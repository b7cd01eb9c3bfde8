#pragma once

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

/// The boards (1 day, 2 week, 3 month) with the first days of their periods, counted from 1970: the ones under way
/// and the ones before, for seeding scores as a server in use has them.
inline std::vector<std::pair<int, int64_t>> BoardPeriods(std::chrono::sys_days today) {
  using namespace std::chrono;
  const sys_days monday = today - (weekday(today) - Monday);
  const year_month_day date(today);
  const sys_days first = date.year() / date.month() / 1;
  const sys_days previousFirst = (date.year() / date.month() / 1) - months(1);
  const auto day = [](sys_days start) { return int64_t(start.time_since_epoch().count()); };
  return {{1, day(today)}, {1, day(today - days(1))},        {2, day(monday)}, {2, day(monday - weeks(1))},
          {3, day(first)}, {3, day(sys_days(previousFirst))}};
}
