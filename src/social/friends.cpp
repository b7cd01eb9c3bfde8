/*
 * Holds the friends in a vector in order of arrival, with a map from game id to row for lookups.
 * Each change must keep the two in step, and `m_Known` decides whether additions and requests are
 * taken at all.
 */
#include "social/friends.h"

#include "bingo/common_functions.h"
#include "core/message_bus.h"

void FriendsManager::Init() {
  MessageManger::instance().AddEvent(ProjectMessage::OnChangeAcount, BindTo(this, &FriendsManager::Clearn));
}

void FriendsManager::Know(const Json& users) {
  // Must come first, since `AddFriend` drops everyone while this is false.
  m_Known = true;
  AddFriends(users);
}

void FriendsManager::Clearn() {
  m_Known = false;
  freindsList.clear();
  gameIdToIndex.clear();
  todayRequesAddList.clear();
}

void FriendsManager::AddFriends(const Json& users) {
  for (const Json& user : users.Items()) AddFriend(BingoCommonFunction::GetPlayerDataFromHashTable(user));
}

void FriendsManager::AddFriend(const std::optional<PlayerData>& player) {
  if (!m_Known || !player || player->gameId.empty()) return;
  // The count before the push is the new row: with two friends listed, the third gets row 2. A
  // listed id keeps its old data.
  if (gameIdToIndex.emplace(player->gameId, GetFriendsCount()).second) freindsList.push_back(*player);
}

void FriendsManager::RemoveFriend(const std::string& gameId) {
  const auto removed = gameIdToIndex.extract(gameId);
  if (!removed) return;
  freindsList.erase(freindsList.begin() + removed.mapped());
  // Later rows have moved up by one: after row 1 of four goes, rows 1 and 2 are renumbered.
  for (int row = removed.mapped(); row < GetFriendsCount(); ++row) gameIdToIndex[freindsList[row].gameId] = row;
}

FriendsManager::Friendship FriendsManager::Of(const std::string& gameId) const {
  if (!m_Known) return Friendship::Unknown;
  return gameIdToIndex.contains(gameId) ? Friendship::Friend : Friendship::Stranger;
}

const PlayerData* FriendsManager::GetFriend(const std::string& gameId) const {
  return Of(gameId) == Friendship::Friend ? &freindsList[gameIdToIndex.at(gameId)] : nullptr;
}

void FriendsManager::UpdateStatistics() const {
  // An unknown list counts 0, which would overwrite the last real count.
  if (m_Known) PlayerDeatilData::i().Friends = GetFriendsCount();
}

bool FriendsManager::CanRequestAddFriend(const std::string& gameId) const {
  return Of(gameId) == Friendship::Stranger && !todayRequesAddList.contains(gameId);
}

void FriendsManager::AddRequestRecoder(const std::string& gameId) {
  if (m_Known) todayRequesAddList.insert(gameId);
}
