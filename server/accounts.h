#pragma once

#include <functional>

#include "server/body.h"
#include "server/database.h"

namespace server {

/// A player is named by the game id, which is public. The unique id is the secret that proves it.
using PlayerId = std::string;

/// The invite rewards that one player can earn in a day: more friends than anyone asks to the game in one. Those
/// beyond wait for the next day.
inline constexpr int64_t kMostInviteRewardsInADay = 10;
/// The purchases kept for each player, the oldest forgotten first: more than most players make in a year. Without it,
/// the rate of purchases would let each account add to the disk for good.
inline constexpr int64_t kPurchasesKept = 100;
/// An account that logs in this long after it was made has come back.
inline constexpr std::chrono::hours kComingBack{24};

/// The players, their details and their invitations. An unknown player is refused with `NotFindUserCode`.
class Accounts {
 public:
  /// Merges the names' index when it is in many pieces.
  explicit Accounts(Database& database);

  /// Creates the account of a unique id, or finds the one it has. Returns the reply. A new account is refused when
  /// `mayCreate` says no.
  Table Register(const Table& request, Time now, const std::function<bool()>& mayCreate = {});
  /// The player whose game id and unique id the request carries.
  PlayerId Authenticate(const Table& request);
  /// Notes that the player has logged in.
  void NoteVisit(const PlayerId& player, Time now);
  void RequireKnown(const PlayerId& player);

  /// The user table as anyone may see it: its unique id and e-mail are empty.
  Table User(const PlayerId& player);
  /// The same with the e-mail, for the player and their friends.
  Table UserWithEmail(const PlayerId& player);
  /// The user table in a row from `first` on: id, invite_code, inviter, name, head_picture, user_type, the time of
  /// registration as `datetime(registered, 'unixepoch')`, and the e-mail, or '' for those who may not see it.
  static Table UserIn(const Row& row, size_t first);
  /// Appends the text of the same table, as `Table::dump` writes it, without building one: a list writes dozens.
  static void WriteUser(std::string& text, const Row& row, size_t first);
  Table Detail(const PlayerId& player);
  /// The user tables of the others whose name contains the text, or whose game id or invite code it is, written out.
  std::vector<std::string> Search(const PlayerId& searcher, const std::string& text);

  /// Takes the keys of the request that the game may set, and ignores the others.
  void UpdateDetail(const PlayerId& player, const Table& request);
  void ChangeBaseInfo(const PlayerId& player, const Table& request);
  /// Counts the admirer's first like of the player on each day (UTC). Returns whether it counted.
  bool AddLike(const PlayerId& admirer, const PlayerId& liked, Time now);
  void RecordPurchase(const PlayerId& player, const Table& request, Time now);

  /// Once for each player, and not with their own code. Returns the inviter, who earns a reward once the player has
  /// played.
  PlayerId RedeemInviteCode(const PlayerId& player, const std::string& code);
  /// The number of rewards earned since the last call: one for each invitee who has played, within the day's share.
  int64_t TakeInviteRewards(const PlayerId& player, Time now);
  /// The inviter whose reward waits for the player to play; empty when none does.
  PlayerId WaitingInviter(const PlayerId& player);

 private:
  /// The row of a statement that picks one player by `key`.
  Row Find(Sql sql, const std::string& key);

  Database& m_Db;
};

}  // namespace server
