#pragma once

#include <string>

#include "server/rate.h"

namespace server {

/// A machine runs one game, and a few while it tests them. Beyond its share, an address takes what the others need.
inline constexpr size_t kGameConnectionsPerAddress = 16;
/// A game sends a few messages a second at most. Its largest burst comes after logging in, when it marks as read each
/// notice of a full inbox (500) at once.
inline constexpr RateLimit kMessagesPerConnection{600, 60};
/// What the connections that an address may hold at once can send between them, so that one that connects again and
/// again, each time with a connection's whole burst, gets no more.
inline constexpr RateLimit kMessagesPerAddress{kMessagesPerConnection.burst * kGameConnectionsPerAddress,
                                               kMessagesPerConnection.perSecond* kGameConnectionsPerAddress};
/// What a reply costs to build and send grows with its size: most are a few bytes, a board a few kB, a search or a
/// list of friends up to a dozen and a full inbox a whole frame of 64 kB. A game's login, with all of these, comes to
/// a few hundred kB; past the burst, an address that asks only the dearest questions takes a few hundredths of the
/// thread that answers everyone.
inline constexpr RateLimit kReplyBytesPerAddress{1 << 20, 256 << 10};
/// A game registers when it first starts, and again after an account change.
inline constexpr int kNewAccountsPerConnection = 3;
/// Each player of a home network registers once. Fifty at once and one every ten seconds after that is far more, and
/// bounds how fast new accounts can fill the disk.
inline constexpr RateLimit kNewAccounts{50, 0.1};
/// A machine is one player's, or a few dozen while a game is tested on it. Beyond this share one address would take
/// what the newcomers at the others need.
inline constexpr RateLimit kNewAccountsPerAddress{20, 1.0 / 60};
/// Each message to another player is a tap: a request, a gift, an answer, a line of chat.
inline constexpr RateLimit kPlayerMessages{60, 1};
/// A line of chat takes more than two seconds to type.
inline constexpr RateLimit kChatLines{20, 0.5};
/// A player likes each other player once a day, from their profile, and each like is a message and its notice: a like
/// every ten seconds is far more.
inline constexpr RateLimit kLikes{40, 0.2};
/// Each purchase goes through the store's sheet, which takes several taps.
inline constexpr RateLimit kPurchases{10, 1.0 / 30};

/// How fast new accounts may come, from each address and from all together.
struct AccountLimits {
  RateLimit inAll = kNewAccounts;
  RateLimit perAddress = kNewAccountsPerAddress;
};

/// What one connection has used.
struct ConnectionQuota {
  Rate messages;
  int newAccounts = 0;
};

/// The rates that keep one client from filling the disk or taking all of the service's time. They are far above what
/// a game does, so that only a client that floods meets one. One thread only.
class Quotas {
 public:
  enum Action : size_t { Message, ChatLine, Like, Purchase, kActions };

  /// Only a benchmark, which signs many players up at once, needs other rates of new accounts.
  explicit Quotas(AccountLimits newAccounts = {})
      : m_NewAccountLimit(newAccounts.inAll), m_NewAccountsByAddress({newAccounts.perAddress}) {}

  /// Charges the connection, and then the address that it comes from; refuses an address whose replies have used more
  /// than its share.
  bool MayHandle(ConnectionQuota& connection, const std::string& address, SteadyTime now);
  /// Charges the address for a reply, which is known only once it is built.
  void ChargeReply(const std::string& address, size_t bytes, SteadyTime now);
  /// Takes from the address's share and from the one of all, or from neither: what one address is refused costs the
  /// others nothing, and what all are refused costs the address nothing.
  bool MayCreateAccount(ConnectionQuota& connection, const std::string& address, SteadyTime now);
  /// Throws a refusal when the player has done this too often.
  void Require(const std::string& player, Action action, SteadyTime now);

 private:
  KeyedRates<kActions> m_Players{{kPlayerMessages, kChatLines, kLikes, kPurchases}};
  RateLimit m_NewAccountLimit;
  Rate m_NewAccounts;
  KeyedRates<1> m_NewAccountsByAddress;
  KeyedRates<1> m_MessagesByAddress{{kMessagesPerAddress}};
  KeyedRates<1> m_ReplyBytesByAddress{{kReplyBytesPerAddress}};
};

}  // namespace server
