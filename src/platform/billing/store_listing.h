#pragma once

#include <optional>
#include <string>

/// What the test store sells, as "Platform/StoreListing" has it.
namespace StoreListing {

struct Product {
  std::string title;
  /// As it is shown: "$0.99".
  std::string price;
};

std::optional<Product> Find(const std::string& productId);

}  // namespace StoreListing
