#pragma once

#include <map>
#include <set>

#include "core/singleton.h"
#include "data/player_data.h"

/// The friend list, in memory only. Until the server has sent it, it is empty and takes no changes.
class FriendsManager : public SingleSysObj<FriendsManager> {
 public:
  bool initd() const { return m_Loaded; }
  void MarkLoaded() { m_Loaded = true; }
  /// Whether the server has sent the list itself, so that a player missing from it is a stranger. A failed reply
  /// loads an empty list, which says nothing of who is a friend.
  bool IsKnown() const { return m_Known; }
  void MarkKnown() { m_Known = true; }
  /// Empties and unloads it, as a change of account does.
  void Clearn();

  /// Takes user tables of the server. Players who are listed already are skipped.
  void AddFriends(const Json& users);
  void AddFriend(const std::optional<PlayerData>& player);
  void RemoveFriend(const std::string& gameId);

  /// Null for a stranger. The pointer holds until the list changes.
  const PlayerData* GetFriend(const std::string& gameId) const;
  /// In the order they arrived.
  const std::vector<PlayerData>& GetFriends() const { return freindsList; }
  int GetFriendsCount() const { return static_cast<int>(freindsList.size()); }
  /// Copies the count into the player's statistics, without saving them.
  void UpdateStatistics() const;

  /// A stranger may be asked once in a run.
  bool CanRequestAddFriend(const std::string& gameId) const;
  void AddRequestRecoder(const std::string& gameId);
  void RemoveTodayRequest(const std::string& gameId) { todayRequesAddList.erase(gameId); }

 private:
  void Init() override;

  std::vector<PlayerData> freindsList;
  std::map<std::string, int> gameIdToIndex;
  std::set<std::string> todayRequesAddList;
  bool m_Loaded = false;
  bool m_Known = false;
};
