#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

/// Arithmetic for what the player holds or has done: keys, experience, coins, statistics. A count never wraps: a sum
/// stops at the largest value that its type can hold, and at the smallest.
namespace Counts {

template <std::integral Count>
constexpr Count SaturatingAdd(Count count, int64_t change) {
  constexpr int64_t kLowest = std::numeric_limits<Count>::min(), kHighest = std::numeric_limits<Count>::max();
  int64_t sum = 0;
  if (__builtin_add_overflow(int64_t{count}, change, &sum)) return change > 0 ? kHighest : kLowest;
  return static_cast<Count>(std::clamp(sum, kLowest, kHighest));
}

/// Whether `count` can take the whole of `change` without stopping at either end.
template <std::integral Count>
constexpr bool Holds(Count count, int64_t change) {
  int64_t sum = 0;
  if (__builtin_add_overflow(int64_t{count}, change, &sum)) return false;
  return sum >= std::numeric_limits<Count>::min() && sum <= std::numeric_limits<Count>::max();
}

/// Raises or lowers a count in place, as `SaturatingAdd` does. Returns the count.
template <std::integral Count>
constexpr Count& Add(Count& count, int64_t change) {
  return count = SaturatingAdd(count, change);
}

/// A count that comes from outside (the server, a gift, a file), as what the game can hold: from 0 to the largest
/// value of `Count`.
template <std::integral Count>
constexpr Count Held(int64_t value) {
  return static_cast<Count>(std::clamp<int64_t>(value, 0, std::numeric_limits<Count>::max()));
}

}  // namespace Counts
