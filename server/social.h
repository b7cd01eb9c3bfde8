#pragma once

#include "server/accounts.h"

namespace server {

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
  /// Removes the friend request, which must exist.
  void TakeRequest(const PlayerId& sender, const PlayerId& addressee);
  Table UserSeenBy(const PlayerId& viewer, const PlayerId& player);
  Table Package(const Row& message);

  Database& m_Db;
  Accounts& m_Accounts;
};

}  // namespace server
