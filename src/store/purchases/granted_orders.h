#pragma once

#include <string>

/// The store's order ids of the purchases that have been granted, kept in the player's store. A store hands a
/// purchase over again until it knows that the game has it, after a kill for one, so a purchase whose order id is here
/// is taken without being granted again.
namespace GrantedOrders {

/// False for an empty id: a purchase without an order id cannot be told from another.
bool Has(const std::string& orderId);
/// Notes it without saving; the grant that follows saves both together.
void Add(const std::string& orderId);

}  // namespace GrantedOrders
