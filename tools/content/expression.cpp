/*
 * Reads an expression from left to right and computes it on the way, with no tree in between. Each
 * level of operators asks the next tighter one for its operands, down to words, quoted texts and
 * brackets. Values travel as text, turn into numbers for the operations that need them and come
 * back in a short decimal form. Nothing is skipped: both branches of a condition and both sides of
 * "||" and "&&" are worked out, and a fault in either one throws.
 */
#include "expression.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/parse.h"

namespace {

using Value = std::string;

std::optional<double> AsNumber(std::string_view text) {
  text = Trimmed(text);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return number;
}

double Number(const Value& value) {
  if (const auto number = AsNumber(value)) return *number;
  throw std::invalid_argument("\"" + value + "\" is not a number");
}

// Writes nine decimals and cuts the trailing zeros, so "2.500000000" becomes "2.5". This also
// hides rounding noise: sin(180) gives "0". The format always writes a decimal point, where the
// cutting stops, so 300 keeps its zeros.
Value FromNumber(double number) {
  if (!std::isfinite(number)) throw std::invalid_argument("the result is not a number");
  Value text = fmt::format("{:.9f}", number);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text == "-0" ? "0" : text;
}

Value FromBool(bool value) { return value ? "true" : "false"; }

// Compares as numbers if both sides are numbers, so "1.0" equals "1"; otherwise the texts must
// match exactly.
bool Equal(const Value& a, const Value& b) { return AsNumber(a) && AsNumber(b) ? Number(a) == Number(b) : a == b; }

Value Operate(std::string_view op, const Value& left, const Value& right) {
  if (op == "||") return FromBool(IsTrue(left) || IsTrue(right));
  if (op == "&&") return FromBool(IsTrue(left) && IsTrue(right));
  if (op == "==") return FromBool(Equal(left, right));
  if (op == "!=") return FromBool(!Equal(left, right));
  // From here on both sides must be numbers, while the operators above take any text.
  const double a = Number(left), b = Number(right);
  if (op == "<=") return FromBool(a <= b);
  if (op == ">=") return FromBool(a >= b);
  if (op == "<") return FromBool(a < b);
  if (op == ">") return FromBool(a > b);
  if (op == "+") return FromNumber(a + b);
  if (op == "-") return FromNumber(a - b);
  if (op == "*") return FromNumber(a * b);
  // The remainder takes the sign of the divisor: -1 % 4 is -1 - 4 * floor(-0.25) = 3. Dividing by
  // 0 gives no finite number, so FromNumber throws.
  return FromNumber(op == "/" ? a / b : a - b * std::floor(a / b));
}

/// Entry `index` of the other arguments, or of the one comma-separated list among them; it wraps around.
Value Pick(const std::vector<Value>& arguments) {
  std::vector<std::string_view> choices(arguments.begin() + 1, arguments.end());
  if (choices.size() == 1) choices = SplitList(choices[0], ',');
  if (choices.empty()) throw std::invalid_argument("nothing to pick from");
  // The remainder of a negative number counts from the end: pick(-1, 'a', 'b', 'c') gets 2 and
  // gives "c". A fraction is cut off, so 1.7 picks entry 1.
  const auto index = static_cast<size_t>(Number(Operate("%", arguments[0], std::to_string(choices.size()))));
  return Value(choices.at(index));
}

Value Call(std::string_view name, const std::vector<Value>& arguments) {
  constexpr double kDegree = std::numbers::pi / 180;
  if (name == "pick") return Pick(arguments);
  // There is a first argument in every call, because Word reads one before it looks for a comma.
  const double a = Number(arguments[0]);
  if (arguments.size() == 1) {
    if (name == "floor") return FromNumber(std::floor(a));
    if (name == "ceil") return FromNumber(std::ceil(a));
    if (name == "round") return FromNumber(std::round(a));
    if (name == "abs") return FromNumber(std::abs(a));
    if (name == "sqrt") return FromNumber(std::sqrt(a));
    if (name == "sin") return FromNumber(std::sin(a * kDegree));
    if (name == "cos") return FromNumber(std::cos(a * kDegree));
  } else if (arguments.size() == 2) {
    const double b = Number(arguments[1]);
    if (name == "min") return FromNumber(std::min(a, b));
    if (name == "max") return FromNumber(std::max(a, b));
    if (name == "pow") return FromNumber(std::pow(a, b));
  }
  throw std::invalid_argument(fmt::format("no function \"{}\" takes {} arguments", name, arguments.size()));
}

/// Works an expression out while reading it from left to right.
class Evaluator {
 public:
  Evaluator(std::string_view text, const Variables& variables) : m_Rest(text), m_Variables(variables) {}

  Value Whole() {
    Value value = Choice();
    if (!Trimmed(m_Rest).empty()) Unexpected();
    return value;
  }

 private:
  Value Choice() {
    const Value condition = Binary(0);
    if (!Take("?")) return condition;
    // Both branches are read by Choice again, so "a ? b : c ? d : e" groups to the right.
    const Value whenTrue = Choice();
    Expect(":");
    const Value whenFalse = Choice();
    return IsTrue(condition) ? whenTrue : whenFalse;
  }

  Value Binary(size_t level) {
    // The order inside a level matters too: "<=" has to be tried before "<", or "a <= b" would
    // take the "<" and then stumble over the "=".
    static const std::vector<std::vector<std::string_view>> kLoosestFirst{
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
    if (level == kLoosestFirst.size()) return Operand();
    const auto& operators = kLoosestFirst[level];
    Value value = Binary(level + 1);
    while (true) {
      const auto op = std::ranges::find_if(operators, [&](std::string_view symbol) { return Take(symbol); });
      if (op == operators.end()) return value;
      // The right side is read one level tighter, so operators of one level group to the left: 10
      // - 4 - 3 is (10 - 4) - 3 = 3.
      value = Operate(*op, value, Binary(level + 1));
    }
  }

  Value Operand() {
    if (Take("-")) return FromNumber(-Number(Operand()));
    if (Take("!")) return FromBool(!IsTrue(Operand()));
    if (Take("(")) {
      Value value = Choice();
      Expect(")");
      return value;
    }
    if (Take("'")) {
      // Spaces inside the quotes are kept. There is no escape, so a text cannot contain a single
      // quote.
      Value text(TakeWhile([](unsigned char c) { return c != '\''; }));
      Expect("'");
      return text;
    }
    return Word();
  }

  /// A number, a variable or a call.
  Value Word() {
    const Value word(TakeWhile([](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; }));
    if (word.empty()) Unexpected();
    if (Take("(")) {
      std::vector<Value> arguments{Choice()};
      while (Take(",")) arguments.push_back(Choice());
      Expect(")");
      return Call(word, arguments);
    }
    // Variables are looked up first, so one that is named like a number or "true" hides that
    // literal.
    if (const auto variable = m_Variables.find(word); variable != m_Variables.end()) return variable->second;
    if (AsNumber(word) || word == "true" || word == "false") return word;
    throw std::invalid_argument("unknown variable \"" + word + "\"");
  }

  // Skips white space even when the symbol is not there, so a word read after a failed Take begins
  // at its first character.
  bool Take(std::string_view symbol) {
    TakeWhile([](unsigned char c) { return std::isspace(c) != 0; });
    if (!m_Rest.starts_with(symbol)) return false;
    m_Rest.remove_prefix(symbol.size());
    return true;
  }

  std::string_view TakeWhile(bool (*belongs)(unsigned char)) {
    const std::string_view taken(m_Rest.begin(), std::ranges::find_if_not(m_Rest, belongs));
    m_Rest.remove_prefix(taken.size());
    return taken;
  }

  void Expect(std::string_view symbol) {
    if (!Take(symbol)) throw std::invalid_argument(fmt::format("\"{}\" is missing", symbol));
  }

  [[noreturn]] void Unexpected() const {
    throw std::invalid_argument(m_Rest.empty() ? "it ends too early" : fmt::format("unexpected \"{}\"", m_Rest));
  }

  std::string_view m_Rest;
  const Variables& m_Variables;
};

}  // namespace

std::string Evaluate(std::string_view expression, const Variables& variables) {
  return Evaluator(expression, variables).Whole();
}

bool IsTrue(std::string_view value) { return !value.empty() && value != "0" && value != "false"; }
