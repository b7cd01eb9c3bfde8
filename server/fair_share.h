#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "server/rate.h"

namespace server {

/// One client's hold on a place that the addresses share: a connection, or room for a body.
class SharedPlace {
 public:
  virtual ~SharedPlace() = default;
  /// Since when it has shown nothing of its own (no login, no request, no bytes of its body), or nothing while it
  /// does.
  virtual std::optional<SteadyTime> IdleSince() const = 0;
  /// Ends its client's connection, whose place a newcomer has taken. It is no longer counted.
  virtual void Evict() = 0;
};

/// Places that the addresses share, each up to a limit of its own while some are free. Once all are taken, a newcomer
/// from an address below its share (all the places over the addresses that hold them and its own) takes the place of
/// the idle one of the address that holds most, so that a handful of addresses whose clients do nothing keep nobody
/// else out; one whose clients are busy keeps its places. One thread, or under the caller's lock.
class FairShare {
 public:
  /// Only a place idle for `minIdle` or longer is taken from its holder.
  FairShare(size_t inAll, size_t perAddress, std::chrono::nanoseconds minIdle = {})
      : m_InAll(inAll), m_PerAddress(perAddress), m_MinIdle(minIdle) {}

  /// Counts the place for the address, unless that would pass its limit or no idle one can make room.
  bool Take(const std::string& address, SharedPlace& place, SteadyTime now);
  /// Once its client has gone; nothing for a place that was never counted or that a newcomer took.
  void Give(SharedPlace& place);

  size_t Taken() const { return m_Addresses.size(); }

 private:
  bool BelowShare(const std::string& address) const;
  /// The idle place of the address that holds most of those that hold more than the newcomer's. Null for none.
  SharedPlace* Idlest(size_t heldByNewcomer, SteadyTime now) const;
  void Count(const std::string& address, SharedPlace& place);

  size_t m_InAll;
  size_t m_PerAddress;
  std::chrono::nanoseconds m_MinIdle;
  std::map<std::string, std::set<SharedPlace*>> m_ByAddress;
  std::map<SharedPlace*, std::string> m_Addresses;
};

}  // namespace server
