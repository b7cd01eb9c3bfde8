/*
 * Turns tick counts into calendar fields by way of whole Unix seconds. Fields reads them as UTC,
 * so Day and Format show a value as it stands and do not shift one that ToLocalTime has already
 * moved.
 */
#include "core/date_time.h"

#include <array>
#include <ctime>

#include "engine/base/clock.h"

namespace {

std::time_t UnixSeconds(DateTime time) {
  // Rounds down, not towards zero: half a second before 1970 is -1, not 0.
  return std::chrono::floor<std::chrono::seconds>(time - DateTime::UnixEpoch()).count();
}

std::tm Fields(DateTime time) {
  const std::time_t seconds = UnixSeconds(time);
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  return fields;
}

}  // namespace

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::UtcNow() { return UnixEpoch() + std::chrono::floor<TimeSpan>(Clock::WallNow().time_since_epoch()); }

DateTime DateTime::FromDate(int year, int month, int day) {
  using std::chrono::sys_days;
  return DateTime{} + (sys_days{std::chrono::year{year} / month / day} - sys_days{std::chrono::year{1} / 1 / 1});
}

DateTime DateTime::ToLocalTime() const {
  const std::time_t seconds = UnixSeconds(*this);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset is the one in force at that moment, summer time included.
  return *this + std::chrono::seconds{local.tm_gmtoff};
}

int DateTime::Day() const { return Fields(*this).tm_mday; }

std::string DateTime::Format(const char* pattern) const {
  const std::tm fields = Fields(*this);
  std::array<char, 128> text;
  // strftime returns 0 when the result does not fit into 128 characters, which gives an empty
  // text.
  return {text.data(), std::strftime(text.data(), text.size(), pattern, &fields)};
}
