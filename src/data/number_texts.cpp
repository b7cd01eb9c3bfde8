// The part of `PlayerGlobalData` that formats amounts and times.

#include <fmt/core.h>
#include "core/util.h"
#include "data/player_global_data.h"

namespace {

constexpr int kThousand = 1'000;
constexpr int kMillion = 1'000'000;

std::string GroupedWithFraction(float value) {
  return PlayerGlobalData::GetMonoyString(static_cast<int64_t>(value)) + PlayerGlobalData::GetMoneyFloatUnit(value, 2);
}

}  // namespace

std::string PlayerGlobalData::GetMonoyString(int64_t count, char separator, int groupSize) {
  std::string text = std::to_string(count);
  if (count < 0 || groupSize <= 0) return text;
  // Working from the right keeps the positions still to come valid: 1234567 in groups of 3 gets a
  // separator at 4, then at 1. Stopping at 0 avoids a leading one.
  for (auto at = std::ssize(text) - groupSize; at > 0; at -= groupSize) text.insert(at, 1, separator);
  return text;
}

std::string PlayerGlobalData::GetMoneyFloatUnit(float value, int digits) {
  // A fraction smaller than one unit of the last digit shows nothing: with 2 digits, 5.004 gives
  // an empty text.
  if (value - std::floor(value) < std::pow(0.1f, static_cast<float>(digits))) return "";
  const std::string text = fmt::format("{:.7g}", value);
  const size_t point = text.find('.');
  // The digits are cut, not rounded, so 1.256 with 2 digits gives ".25".
  return point == std::string::npos ? "" : text.substr(point, digits + 1);
}

std::string PlayerGlobalData::GetBigNumberString2(int64_t number, int64_t threshold) {
  // 1000 itself is still written out. From the threshold on, 1500 becomes "1.5K" and 2500000
  // becomes "2.5M".
  if (number < threshold || number <= kThousand) return GetMonoyString(number);
  if (number < kMillion) return GroupedWithFraction(static_cast<float>(number) / kThousand) + "K";
  return GroupedWithFraction(static_cast<float>(number) / kMillion) + "M";
}

std::string PlayerGlobalData::GetBigNumberString(int number, std::string_view format) {
  if (number <= kThousand) return std::to_string(number);
  const bool millions = number >= kMillion;
  const float scaled = static_cast<float>(number) / (millions ? kMillion : kThousand);
  // The first character of `format` is skipped and the rest is the number of decimals: "F2" turns
  // 1500 into "1.50k".
  return fmt::format("{:.{}f}{}", scaled, Util::Int(format.substr(1)), millions ? "M" : "k");
}

std::string PlayerGlobalData::GetGetMonoyStringByOther(int64_t value, int rate) {
  // Dividing as float keeps the fraction: 250 at a rate of 100 is 2.5, not 2.
  return GroupedWithFraction(static_cast<float>(value) / rate);
}

std::string PlayerGlobalData::GetShengYuTime(TimeSpan total, DateTime start) {
  const TimeSpan left = std::max(total - (DateTime::Now() - start), TimeSpan::zero());
  // Whole days are dropped, so 25 hours left reads 01:00:00.
  const std::chrono::hh_mm_ss time(left % std::chrono::days(1));
  return fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(), time.seconds().count());
}
