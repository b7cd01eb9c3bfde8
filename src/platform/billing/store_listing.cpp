#include "platform/billing/store_listing.h"

#include "core/json.h"
#include "engine/assets/built_in.h"

std::optional<StoreListing::Product> StoreListing::Find(const std::string& productId) {
  // Parsed on the first call and kept for the run, so later lookups do not load the asset again.
  static const Json listing = Json::Parse(BuiltIn::Load<TextAsset>("Platform/StoreListing")->text);
  const Json& entry = listing[productId];
  if (entry.IsNull()) return std::nullopt;
  return Product{entry["title"].Text(), entry["price"].Text()};
}
