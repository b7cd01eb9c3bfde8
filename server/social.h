#pragma once

#include "server/accounts.h"

namespace server {

/// A player's messages that wait for their addressees. Chat lines to a player who is online are read at once, so only
/// gifts, requests and lines to players who stay away add up, and no player has this many friends to send them to.
inline constexpr int64_t kMaxWaitingFromSender = 200;

/// Friendships, the messages between players, and what one player may see of another.
class Social {
 public:
  Social(Database& database, Accounts& accounts) : m_Db(database), m_Accounts(accounts) {}

  /// The user table and the detail table of `player`, as far as `viewer` may see them.
  Table Profile(const PlayerId& viewer, const PlayerId& player);
  Table Friends(const PlayerId& player);
  /// Accepts or rejects the other player's request, or ends the friendship. Returns the reply's keys.
  Table ChangeRelation(const PlayerId& player, const Table& request);

  /// Stores a message, and returns it as its addressee will get it.
  Table Post(const PlayerId& sender, const PlayerId& addressee, const Table& request, Time now);
  /// The waiting messages, the oldest first, so that a list cut short holds none back for good.
  Table Inbox(const PlayerId& player);
  void DealWithMessage(const PlayerId& player, const Table& request);

 private:
  bool AreFriends(const PlayerId& one, const PlayerId& other);
  bool MayPost(const PlayerId& sender, const PlayerId& addressee, int64_t contentType);
  /// Removes the waiting request or gift that an answer answers: each is answered once, and only with its own items.
  void TakeAnswered(const PlayerId& sender, const PlayerId& addressee, int64_t answerType, const std::string& content);
  /// Refuses a message that would overfill its sender's share of the disk or its addressee's inbox.
  void RequireRoom(const PlayerId& sender, const PlayerId& addressee);
  /// Removes the friend request, which must exist.
  void TakeRequest(const PlayerId& sender, const PlayerId& addressee);
  Table UserSeenBy(const PlayerId& viewer, const PlayerId& player);
  Table Package(const Row& message);

  Database& m_Db;
  Accounts& m_Accounts;
};

}  // namespace server
