#pragma once

#include <algorithm>
#include <iterator>
#include <numeric>
#include <vector>

/// Shorthands on lists and callbacks.
namespace SomeExtend {

template <class List>
bool IsEmpty(const List& list) {
  return std::empty(list);
}

template <class List>
auto ToList(const List& list) {
  return std::vector(std::begin(list), std::end(list));
}

template <class List>
List MyClone(const List& list) {
  return list;
}

/// A copy with each element passed through `map`.
template <class List, class Map>
List MyClone(List list, Map map) {
  std::ranges::transform(list, std::begin(list), map);
  return list;
}

/// The index of the best element, where `isChange(best so far, element)` says that the element is better; -1 for an
/// empty list.
template <class List, class Test>
int Max(const List& list, Test isChange) {
  int best = std::empty(list) ? -1 : 0;
  for (int i = 0; i < std::ssize(list); ++i) {
    if (isChange(list[best], list[i])) best = i;
  }
  return best;
}

template <class List, class Add = std::plus<>>
auto Sum(const List& list, Add add = {}) {
  return std::accumulate(std::begin(list), std::end(list), typename List::value_type{}, add);
}

/// The first `count` elements, padded with empty ones when the list is shorter; nothing from an empty list.
template <class T>
std::vector<T> GetByCount(std::vector<T>& list, size_t count, bool isDelete) {
  if (list.empty()) return {};
  const auto end = list.begin() + std::min(count, list.size());
  std::vector<T> taken(list.begin(), end);
  taken.resize(count);
  if (isDelete) list.erase(list.begin(), end);
  return taken;
}

/// Calls a callback only when it is set. A `Delegate` does that by itself.
template <class Callback, class... Args>
void MyInvoke(const Callback& callback, const Args&... args) {
  if (callback) callback(args...);
}

}  // namespace SomeExtend
