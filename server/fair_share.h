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

/// When a place that its client is using may still be taken from an address that holds more than its share.
enum class BusyPlaces {
  /// Never: a connection of a game that has logged in.
  Kept,
  /// When no idle one can be had: a body, which holds its place only while it comes.
  GivenBeyondShare,
};

/// Places that the addresses share, each up to a limit of its own while some are free. Once all are taken, a newcomer
/// from an address below its share (all the places over the addresses that hold them and its own) takes the place of
/// the idle one of the address that holds most, so that a handful of addresses whose clients do nothing keep nobody
/// else out; one whose clients are busy keeps its places, within its share where `BusyPlaces::GivenBeyondShare`.
/// One thread, or under the caller's lock.
class FairShare {
 public:
  /// Only a place idle for `minIdle` or longer is taken from its holder as an idle one.
  FairShare(size_t inAll, size_t perAddress, std::chrono::nanoseconds minIdle = {}, BusyPlaces busy = BusyPlaces::Kept)
      : m_InAll(inAll), m_PerAddress(perAddress), m_MinIdle(minIdle), m_Busy(busy) {}

  /// Counts the place for the address, unless that would pass its limit or no idle one can make room.
  bool Take(const std::string& address, SharedPlace& place, SteadyTime now);
  /// Once its client has gone; nothing for a place that was never counted or that a newcomer took.
  void Give(SharedPlace& place);

  size_t Taken() const { return m_Addresses.size(); }

 private:
  /// The places over the addresses that hold them and the newcomer's.
  size_t Share(const std::string& newcomer) const;
  /// The place that a newcomer below its share takes, or null for none.
  SharedPlace* PlaceFor(const std::string& newcomer, size_t heldByNewcomer, SteadyTime now) const;
  /// The idle place of the address that holds most of those that hold more than the newcomer's. Null for none.
  SharedPlace* Idlest(size_t heldByNewcomer, SteadyTime now) const;
  /// The place that has been quiet longest, of the address that holds most, if that is more than `share`.
  SharedPlace* BeyondShare(size_t share) const;
  void Count(const std::string& address, SharedPlace& place);

  size_t m_InAll;
  size_t m_PerAddress;
  std::chrono::nanoseconds m_MinIdle;
  BusyPlaces m_Busy;
  std::map<std::string, std::set<SharedPlace*>> m_ByAddress;
  std::map<SharedPlace*, std::string> m_Addresses;
};

}  // namespace server
