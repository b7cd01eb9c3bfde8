#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"

/// What is left of a command's line. Taking what is not there throws, saying `what` was expected.
class Arguments {
 public:
  explicit Arguments(std::string_view line);

  bool Empty() const { return m_Rest.empty(); }
  bool NextIsNumber() const;

  std::string Word(std::string_view what);
  /// All that is left, spaces included.
  std::string Rest(std::string_view what);
  double Number(std::string_view what);
  /// From 0 to a day.
  double Seconds();
  Vec2 Pixel();
  /// Throws if anything is left. Call it before acting.
  void End() const;

 private:
  std::string_view m_Rest;
};
