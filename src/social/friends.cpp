#include "social/friends.h"

#include "bingo/common_functions.h"
#include "core/message_bus.h"

void FriendsManager::Init() {
  MessageManger::instance().AddEvent(ProjectMessage::OnChangeAcount, BindTo(this, &FriendsManager::Clearn));
}

void FriendsManager::Clearn() {
  m_Loaded = m_Known = false;
  freindsList.clear();
  gameIdToIndex.clear();
  todayRequesAddList.clear();
}

void FriendsManager::AddFriends(const Json& users) {
  for (const Json& user : users.Items()) AddFriend(BingoCommonFunction::GetPlayerDataFromHashTable(user));
}

void FriendsManager::AddFriend(const std::optional<PlayerData>& player) {
  if (!m_Loaded || !player || player->gameId.empty()) return;
  if (gameIdToIndex.emplace(player->gameId, GetFriendsCount()).second) freindsList.push_back(*player);
}

void FriendsManager::RemoveFriend(const std::string& gameId) {
  const auto removed = gameIdToIndex.extract(gameId);
  if (!removed) return;
  freindsList.erase(freindsList.begin() + removed.mapped());
  for (int row = removed.mapped(); row < GetFriendsCount(); ++row) gameIdToIndex[freindsList[row].gameId] = row;
}

const PlayerData* FriendsManager::GetFriend(const std::string& gameId) const {
  const auto found = gameIdToIndex.find(gameId);
  return found == gameIdToIndex.end() ? nullptr : &freindsList[found->second];
}

void FriendsManager::UpdateStatistics() const {
  if (m_Loaded) PlayerDeatilData::i().Friends = GetFriendsCount();
}

bool FriendsManager::CanRequestAddFriend(const std::string& gameId) const {
  return m_Loaded && !todayRequesAddList.contains(gameId) && !GetFriend(gameId);
}

void FriendsManager::AddRequestRecoder(const std::string& gameId) {
  if (m_Loaded) todayRequesAddList.insert(gameId);
}
