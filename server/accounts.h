#pragma once

#include <functional>

#include "server/body.h"
#include "server/database.h"

namespace server {

/// A player is named by the game id, which is public. The unique id is the secret that proves it.
using PlayerId = std::string;

/// The players, their details and their invitations. An unknown player is refused with `NotFindUserCode`.
class Accounts {
 public:
  explicit Accounts(Database& database) : m_Db(database) {}

  /// Creates the account of a unique id, or finds the one it has. Returns the reply. A new account is refused when
  /// `mayCreate` says no.
  Table Register(const Table& request, Time now, const std::function<bool()>& mayCreate = {});
  /// The player whose game id and unique id the request carries.
  PlayerId Authenticate(const Table& request);
  /// A player who logs in on a later day than the one they registered on is no longer a newcomer.
  void NoteLogin(const PlayerId& player, Time now);
  void RequireKnown(const PlayerId& player);

  /// The user table as anyone may see it: its unique id and e-mail are empty.
  Table User(const PlayerId& player);
  /// The same with the e-mail, for the player and their friends.
  Table UserWithEmail(const PlayerId& player);
  Table Detail(const PlayerId& player);
  /// The user tables of the others whose name contains the text, or whose game id or invite code it is.
  Table Search(const PlayerId& searcher, const std::string& text);

  /// Takes the keys of the request that the game may set, and ignores the others.
  void UpdateDetail(const PlayerId& player, const Table& request);
  void ChangeBaseInfo(const PlayerId& player, const Table& request);
  void AddLike(const PlayerId& player);
  void RecordPurchase(const PlayerId& player, const Table& request, Time now);

  /// Once for each player, and not with their own code. Returns the inviter, who earns a reward.
  PlayerId RedeemInviteCode(const PlayerId& player, const std::string& code);
  /// The number of rewards earned since the last call.
  int64_t TakeInviteRewards(const PlayerId& player);

 private:
  /// The row of a statement that picks one player by `key`.
  Row Find(Sql sql, const std::string& key);

  Database& m_Db;
};

}  // namespace server
