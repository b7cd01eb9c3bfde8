/*
 * Divides a limited number of places among addresses. When all are taken, `Take` has `PlaceFor`
 * choose one to evict: an idle one from an address that holds more than the newcomer or, unless
 * busy places are kept, one from the address furthest beyond its share. `m_ByAddress` and
 * `m_Addresses` mirror each other, so `Count` and `Give` change both.
 */
#include "server/fair_share.h"

#include <algorithm>

namespace server {

bool FairShare::Take(const std::string& address, SharedPlace& place, SteadyTime now) {
  const auto mine = m_ByAddress.find(address);
  const size_t held = mine == m_ByAddress.end() ? 0 : mine->second.size();
  if (held >= m_PerAddress) return false;
  if (m_Addresses.size() >= m_InAll) {
    SharedPlace* taken = PlaceFor(address, held, now);
    if (!taken) return false;
    // Given back before the eviction, so that another `Give` for the same place finds nothing to
    // do.
    Give(*taken);
    taken->Evict();
  }
  Count(address, place);
  return true;
}

void FairShare::Give(SharedPlace& place) {
  const auto found = m_Addresses.find(&place);
  if (found == m_Addresses.end()) return;
  const auto holders = m_ByAddress.find(found->second);
  holders->second.erase(&place);
  // An address without places must go, since `Share` divides by the number of entries.
  if (holders->second.empty()) m_ByAddress.erase(holders);
  m_Addresses.erase(found);
}

size_t FairShare::Share(const std::string& newcomer) const {
  // A newcomer without places counts as one more: 10 places and 3 other addresses make a share of
  // 10 / 4 = 2.
  const size_t addresses = m_ByAddress.size() + !m_ByAddress.contains(newcomer);
  return std::max<size_t>(1, m_InAll / addresses);
}

SharedPlace* FairShare::PlaceFor(const std::string& newcomer, size_t heldByNewcomer, SteadyTime now) const {
  const size_t share = Share(newcomer);
  // Also keeps `BeyondShare` from choosing the newcomer's own place.
  if (heldByNewcomer >= share) return nullptr;
  SharedPlace* idle = Idlest(heldByNewcomer, now);
  return idle || m_Busy == BusyPlaces::Kept ? idle : BeyondShare(share);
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

SharedPlace* FairShare::BeyondShare(size_t share) const {
  const auto most = std::ranges::max_element(m_ByAddress, {}, [](const auto& entry) { return entry.second.size(); });
  if (most == m_ByAddress.end() || most->second.size() <= share) return nullptr;
  SharedPlace* quietest = nullptr;
  std::optional<SteadyTime> oldest;
  for (SharedPlace* place : most->second) {
    const std::optional<SteadyTime> since = place->IdleSince();
    // The first place stands in until one with an idle time turns up, so a place is found even if
    // all are busy.
    if (!quietest || (since && (!oldest || *since < *oldest))) {
      quietest = place;
      oldest = since;
    }
  }
  return quietest;
}

void FairShare::Count(const std::string& address, SharedPlace& place) {
  m_ByAddress[address].insert(&place);
  m_Addresses.emplace(&place, address);
}

}  // namespace server
