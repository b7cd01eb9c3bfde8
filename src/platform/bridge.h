#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/delegate.h"

/// The way between the game and the phone's own code: the game calls static methods of named classes, and gets
/// later results as messages. The classes in this folder play the phone's part. Main thread only.
namespace Bridge {

using Value = std::variant<std::monostate, bool, int, float, std::string>;
using Arguments = std::vector<Value>;

/// A class on the phone's side.
class Class {
 public:
  /// Makes it known under `name`; define it at namespace scope.
  explicit Class(const std::string& name);
  Class(const Class&) = delete;

  /// Null unless the device is an Android phone that has the class.
  static const Class* Find(const std::string& name);

  /// Throws for an unknown method and for arguments that do not fit.
  Value Call(const std::string& method, const Arguments& arguments = {}) const;

 protected:
  /// Offers a function whose parameters and result are among the kinds of `Value`.
  template <class Result, class... Parameters>
  void Offer(const std::string& method, Result (*function)(Parameters...)) {
    m_Methods[method] = [function](const Arguments& arguments) {
      return Apply(function, arguments, std::index_sequence_for<Parameters...>{});
    };
  }

 private:
  template <class Result, class... Parameters, size_t... Place>
  static Value Apply(Result (*function)(Parameters...), const Arguments& arguments, std::index_sequence<Place...>) {
    if constexpr (std::is_void_v<Result>) {
      function(std::get<std::decay_t<Parameters>>(arguments.at(Place))...);
      return {};
    } else {
      return function(std::get<std::decay_t<Parameters>>(arguments.at(Place))...);
    }
  }

  std::map<std::string, std::function<Value(const Arguments&)>> m_Methods;
};

/// Sends the game a result, as the JSON text {"tag", "code", "data"}.
void Answer(const std::string& tag, int code, const std::string& data = "");
Event<const std::string&>& onAnswer();

}  // namespace Bridge
