#pragma once

#include <map>
#include <set>

#include "core/singleton.h"
#include "data/player_data.h"

/// The friend list, in memory only. Until the server has sent it, it is unknown: it is empty and takes no changes, and
/// no one counts as a friend or as a stranger.
class FriendsManager : public SingleSysObj<FriendsManager> {
 public:
  enum class Friendship { Unknown, Friend, Stranger };

  /// Whether the server has sent the list itself. A failed reply says nothing of who is a friend.
  bool IsKnown() const { return m_Known; }
  /// Takes the list that the server has sent, in place of none.
  void Know(const Json& users);
  /// Empties it and makes it unknown again, as a change of account does.
  void Clearn();

  /// What every reader asks before it treats a player as a friend or as a stranger.
  Friendship Of(const std::string& gameId) const;

  /// Takes user tables of the server. Players who are listed already are skipped.
  void AddFriends(const Json& users);
  /// Ignored while the list is unknown: the server's list will hold the player.
  void AddFriend(const std::optional<PlayerData>& player);
  void RemoveFriend(const std::string& gameId);

  /// Null unless the player is a friend. The pointer holds until the list changes.
  const PlayerData* GetFriend(const std::string& gameId) const;
  /// In the order they arrived; empty while unknown.
  const std::vector<PlayerData>& GetFriends() const { return freindsList; }
  int GetFriendsCount() const { return static_cast<int>(freindsList.size()); }
  /// Copies the count into the player's statistics, without saving them.
  void UpdateStatistics() const;

  /// A known stranger may be asked once in a run.
  bool CanRequestAddFriend(const std::string& gameId) const;
  void AddRequestRecoder(const std::string& gameId);
  void RemoveTodayRequest(const std::string& gameId) { todayRequesAddList.erase(gameId); }

 private:
  void Init() override;

  std::vector<PlayerData> freindsList;
  std::map<std::string, int> gameIdToIndex;
  std::set<std::string> todayRequesAddList;
  bool m_Known = false;
};
