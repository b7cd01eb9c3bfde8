#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "engine/base/random.h"

/// Random picks, list arithmetic, calendar days and version texts. Where a request cannot be met, a list comes back
/// empty. The odds of cards and rewards rest on the exact draws made here.
namespace CommonTools {

/// An index, each as likely as its weight; 0 for no weights.
int RandomGetIndexByProbability(std::span<const float> weights);
/// Splits `sum` into `c` random parts, each in [min, max]. A `max` of -1 is no limit.
std::vector<int> RandomAlloc(int sum, int c, int max, int min);
/// Deals `count` units among `parts` at random, each unit as likely to go to any part, in a few draws however large
/// `count` is. Returns how many each part got.
std::vector<int> RandomDeal(int count, int parts);
/// `c` different integers of [min, max), in random order.
std::vector<int> RandomCreateIndex(int c, int min, int max);

/// Does nothing when an index is out of range.
template <class List>
void Swap(List& list, int a, int b) {
  if (std::min(a, b) < 0 || std::max(a, b) >= std::ssize(list)) return;
  std::iter_swap(std::begin(list) + a, std::begin(list) + b);
}

template <class T>
void Swap(T& a, T& b) {
  std::swap(a, b);
}

/// Shuffles the elements from `start` on. Each swaps with any of them, not only a later one: slightly uneven, and
/// meant to stay so.
template <class List>
void RandomConfuseList(List& list, int start = 0) {
  const int count = static_cast<int>(std::size(list));
  for (int i = start; i < count; ++i) Swap(list, Random::Range(start, count), i);
}

/// `c` random elements; all of them, in their order, when there are no more than that.
template <class T>
std::vector<T> RandomGet(std::vector<T> list, int c) {
  if (c <= 0) return {};
  if (c >= std::ssize(list)) return list;
  RandomConfuseList(list);
  list.erase(list.begin() + c, list.end());
  return list;
}

/// Removes the matching elements from position `from` on, filling each gap with the last element.
template <class T, class Test>
void RemoveUnordered(std::vector<T>& list, size_t from, Test matches) {
  while (from < list.size()) {
    if (matches(list[from])) {
      std::iter_swap(list.begin() + from, list.end() - 1);
      list.pop_back();
    } else {
      ++from;
    }
  }
}

template <class List, class T>
bool Contains(const List& list, const T& value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// Removes repeats; the order is not kept.
template <class T>
void DistinctList(std::vector<T>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    RemoveUnordered(list, i + 1, [&](const T& other) { return other == list[i]; });
}

/// Removes what occurs in `exc`; the order is not kept.
template <class T, class List = std::vector<T>>
void ExceptList(std::vector<T>& src, const List& exc) {
  RemoveUnordered(src, 0, [&](const T& element) { return Contains(exc, element); });
}

/// The elements of `b`, in its order, for which `match(element of b, element of a)` holds for some element of `a`.
template <class T, class Match = std::equal_to<>>
std::vector<T> GetIntersectAB(const std::vector<T>& a, std::vector<T> b, Match match = {}) {
  std::erase_if(b,
                [&](const T& ofB) { return std::ranges::none_of(a, [&](const T& ofA) { return match(ofB, ofA); }); });
  return b;
}

template <class List>
bool IntersectAB(const List& a, const List& b) {
  return std::ranges::find_first_of(b, a) != std::end(b);
}

/// Whether `nt` is `t` or in its group.
template <class T>
bool IsSuperEqualAngle(const T& t, const T& nt, const std::map<T, std::vector<T>>& groups) {
  return t == nt || (groups.contains(t) && Contains(groups.at(t), nt));
}

/// Whether either is in the other's group, or their groups overlap.
template <class T>
bool IsSuperEqual(const T& a, const T& b, const std::map<T, std::vector<T>>& groups) {
  if (IsSuperEqualAngle(a, b, groups) || IsSuperEqualAngle(b, a, groups)) return true;
  return groups.contains(a) && groups.contains(b) && IntersectAB(groups.at(a), groups.at(b));
}

template <class T>
bool IsBetween(T s, T mi, T ma) {
  return mi <= s && s <= ma;
}

int LerpInt(int a, int b, float n);
int64_t LerpLong(int64_t a, int64_t b, float n);

/// The UTC time of a server's stamp, which counts nanoseconds since 1970.
DateTime ServerDateTime(int64_t nanoseconds);
bool IsSameDay(DateTime time1, DateTime time2);
/// Calendar days from the first date to the second.
int GetIntervalDay(DateTime time1, DateTime time2);

/// Replaces each escape of a backslash, "u" and four hexadecimal digits by its character, in UTF-8.
std::string Unicode2String(std::string_view text);

/// The numbers of a version such as "1.2.3", padded with zeros to the text's length; empty when it is no version.
std::vector<int> VesrionCode(std::string_view text);
/// Whether the server's version comes after the local one. A text that is no version asks for no update.
bool NeedUpdate(std::string_view local, std::string_view server);

}  // namespace CommonTools
