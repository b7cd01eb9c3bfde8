#include "server/fair_share.h"

#include <algorithm>

namespace server {

bool FairShare::Take(const std::string& address, SharedPlace& place, SteadyTime now) {
  const auto mine = m_ByAddress.find(address);
  const size_t held = mine == m_ByAddress.end() ? 0 : mine->second.size();
  if (held >= m_PerAddress) return false;
  if (m_Addresses.size() >= m_InAll) {
    SharedPlace* idle = BelowShare(address) ? Idlest(held, now) : nullptr;
    if (!idle) return false;
    Give(*idle);
    idle->Evict();
  }
  Count(address, place);
  return true;
}

void FairShare::Give(SharedPlace& place) {
  const auto found = m_Addresses.find(&place);
  if (found == m_Addresses.end()) return;
  const auto holders = m_ByAddress.find(found->second);
  holders->second.erase(&place);
  if (holders->second.empty()) m_ByAddress.erase(holders);
  m_Addresses.erase(found);
}

bool FairShare::BelowShare(const std::string& address) const {
  const auto mine = m_ByAddress.find(address);
  const size_t addresses = m_ByAddress.size() + (mine == m_ByAddress.end());
  const size_t share = std::max<size_t>(1, m_InAll / addresses);
  return mine == m_ByAddress.end() || mine->second.size() < share;
}

SharedPlace* FairShare::Idlest(size_t heldByNewcomer, SteadyTime now) const {
  SharedPlace* idlest = nullptr;
  size_t mostHeld = heldByNewcomer;
  SteadyTime oldest{};
  for (const auto& [address, places] : m_ByAddress) {
    if (places.size() < mostHeld || places.size() <= heldByNewcomer) continue;
    for (SharedPlace* place : places) {
      const std::optional<SteadyTime> since = place->IdleSince();
      if (!since || now - *since < m_MinIdle) continue;
      // More held beats an older idle one, so that the address that holds most gives up a place first.
      if (!idlest || places.size() > mostHeld || *since < oldest) {
        idlest = place;
        mostHeld = places.size();
        oldest = *since;
      }
    }
  }
  return idlest;
}

void FairShare::Count(const std::string& address, SharedPlace& place) {
  m_ByAddress[address].insert(&place);
  m_Addresses.emplace(&place, address);
}

}  // namespace server
