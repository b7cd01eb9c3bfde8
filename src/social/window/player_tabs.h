#pragma once

#include "data/player_data.h"
#include "engine/widgets/button.h"
#include "social/window/row_list.h"

/// A list of players, each with the buttons for a profile, a chat line, a gift, a request and removal.
class FriendsListCtrl : public RowListTab {
 protected:
  int EntryCount() const override { return static_cast<int>(_allFriends.size()); }
  virtual void InitPlayerItem(const PlayerData& player, const Ref<Object>& content);

  std::vector<PlayerData> _allFriends;

 private:
  void FillRow(int index, const Ref<Object>& content) override { InitPlayerItem(_allFriends[index], content); }
  void OnClickRemove(const std::string& gameId);
  static void OnClickSendMessageButton(const PlayerData& player);
  static void OnClickSend(const PlayerData& player);
  static void OnClickRequest(const PlayerData& player);
};

/// The friends tab.
class FriendsListUICtrl : public FriendsListCtrl {
 public:
  void Init() override;

 private:
  void ChildAwake() override;
  void InitUI();
  void OnRelationChange();
};

/// The search tab.
class SearchUICtrl : public FriendsListCtrl {
 private:
  void ChildAwake() override;
  void InitPlayerItem(const PlayerData& player, const Ref<Object>& content) override;
  void OnClickSearch();
  void OnReciveSearchResult(const Json& reply);
  static bool CanShowAddFriendsButton(const std::string& gameId);
  static void OnClickAddFrined(const std::string& gameId, const Ref<Button>& button);
};
