#pragma once

#include <map>
#include <string>
#include <string_view>

using Variables = std::map<std::string, std::string, std::less<>>;

/// The value of what stands between "${" and "}". Every value is a text; arithmetic reads its operands as numbers.
/// Throws `std::invalid_argument`.
std::string Evaluate(std::string_view expression, const Variables& variables);

/// Every text is true but "", "0" and "false".
bool IsTrue(std::string_view value);
