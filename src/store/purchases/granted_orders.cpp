#include "store/purchases/granted_orders.h"

#include <algorithm>

#include "core/catalogues/data_keys.h"
#include "core/json.h"
#include "data/account_data.h"

namespace {

// Only a purchase that is not yet handed over comes again, and each is handed over as soon as it has been granted: the
// newest few ids are all that can ever be asked about.
constexpr size_t kKept = 100;

Json Stored() {
  const Json orders = JsonExtensions::DecodeArrayJosn(AccountDataManager::GetString(SampleDataKey::grantedOrdersKey));
  return orders.IsArray() ? orders : Json::Array();
}

}  // namespace

bool GrantedOrders::Has(const std::string& orderId) {
  if (orderId.empty()) return false;
  const Json orders = Stored();
  return std::ranges::any_of(orders.Items(), [&](const Json& order) { return order.Text() == orderId; });
}

void GrantedOrders::Add(const std::string& orderId) {
  if (orderId.empty()) return;
  Json orders = Stored();
  while (orders.Size() >= kKept) orders.RemoveAt(0);
  orders.Add(orderId);
  AccountDataManager::SetString(SampleDataKey::grantedOrdersKey, orders.Dump(), false);
}
