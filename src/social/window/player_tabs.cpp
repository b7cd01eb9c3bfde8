/*
 * Fills the lists of players in the friends tab and the search tab, and handles their buttons.
 * FriendsListCtrl holds what the two share: the players in _allFriends and the listeners of a row.
 * The friends tab loads that vector from FriendsManager, and the search tab from the server's
 * reply. Both put up a wait when they ask the server, and the handler of the answer takes it down
 * again.
 */
#include "social/window/player_tabs.h"

#include "bingo/common_functions.h"
#include "core/message_bus.h"
#include "engine/text/utf8.h"
#include "engine/widgets/input_field.h"
#include "net/replies.h"
#include "social/friend_actions.h"
#include "social/friends.h"
#include "social/friends_receiver.h"
#include "social/gifts.h"
#include "social/profile/head_picture.h"
#include "social/window/friends_window.h"
#include "social/window/gift_selector.h"
#include "ui/overlay.h"

REGISTER_COMPONENT(FriendsListUICtrl);
REGISTER_COMPONENT(SearchUICtrl);

namespace {
constexpr int kMaxSearchLength = 30;
}

void FriendsListCtrl::InitPlayerItem(const PlayerData& player, const Ref<Object>& content) {
  content->Get<PlayerHeadPicCtrl>("Player")->Show(player.gameId, player.heapicPath, player.name);
  // The listeners copy the id or the whole player, since _allFriends can be replaced while the row
  // is still on screen.
  SetListener(content, "BackGround", [id = player.gameId] { BingoCommonFunction::ShowPlayerDetail(id); });
  SetListener(content, "Remove", Bind([this, id = player.gameId] { OnClickRemove(id); }));
  SetListener(content, "Request", [player] { OnClickRequest(player); });
  SetListener(content, "Send", [player] { OnClickSend(player); });
  SetListener(content, "SendMessage", [player] { OnClickSendMessageButton(player); });
}

void FriendsListCtrl::OnClickSendMessageButton(const PlayerData& player) {
  // Set by FriendsUICtrl::Start, so these rows work only inside an open friends window.
  FriendsUICtrl::sendMessageUICtrl->Show(player);
}

void FriendsListCtrl::OnClickRemove(const std::string& gameId) {
  FriendsUICtrl::askRemove->Show(Bind([this, gameId](bool yes) {
    if (!yes || !FriendActions::RemoveFriend(gameId)) return;
    // Looked up only now, since the list may have changed behind the prompt.
    const int row = static_cast<int>(std::ranges::find(_allFriends, gameId, &PlayerData::gameId) - _allFriends.begin());
    // The search gives the end of the vector, and so a row equal to EntryCount, when a rebuild has
    // already dropped this player. There is then no row left to remove.
    if (row == EntryCount()) return;
    _allFriends.erase(_allFriends.begin() + row);
    RemoveRow(row);
  }));
}

void FriendsListCtrl::OnClickSend(const PlayerData& player) {
  // The player is copied into the callback, which runs later, after the selector has closed, and
  // not at all if nothing was chosen.
  SelectGiftUICtrl::Show(SelectGiftUICtrl::Mode::Send,
                         [player](const RewardItem& item) { FriendsCommon::SendGift(item, player); });
}

void FriendsListCtrl::OnClickRequest(const PlayerData& player) {
  SelectGiftUICtrl::Show(SelectGiftUICtrl::Mode::Request,
                         [player](const RewardItem& item) { FriendsCommon::RequestGift(item, player); });
}

void FriendsListUICtrl::ChildAwake() {
  // Either event means that the list from FriendsManager may differ, so both lead to the same full
  // reload.
  for (const auto event : {ProjectMessage::PlayerRelationsChange, ProjectMessage::FinishUpdateFriends}) {
    MessageManger::instance().AddEvent(event, Bind(&FriendsListUICtrl::OnRelationChange));
  }
}

void FriendsListUICtrl::Init() {
  // Drawn before the server is asked, so the tab shows what is known even when the player is
  // offline.
  InitUI();
  if (FriendsManager::instance().IsKnown() || !FriendActions::RequireOnline()) return;
  FriendsMessageReciver::instance().UpdateFriendsList();
  TipUIManagerCtrl::instance().ShowWait(true);
}

void FriendsListUICtrl::InitUI() {
  _allFriends = FriendsManager::instance().GetFriends();
  Rebuild();
}

void FriendsListUICtrl::OnRelationChange() {
  TipUIManagerCtrl::instance().ShowWait(false);
  InitUI();
}

void SearchUICtrl::ChildAwake() {
  Get<Button>("SearchButton")->onClick += Bind(&SearchUICtrl::OnClickSearch);
  // The submit of the input field and the button share one handler, and with it the same checks.
  Get<InputField>("PlayerId")->onSubmit += Bind(&SearchUICtrl::OnClickSearch);
  ListenToServer(BingoNetPrt::SearchPlayer, Bind(&SearchUICtrl::OnReciveSearchResult), this);
}

void SearchUICtrl::OnClickSearch() {
  const std::string text = Get<InputField>("PlayerId")->Value();
  if (text.empty()) return;
  // Counted in UTF-16 units, so a character outside the basic plane, such as most emoji, uses up 2
  // of the 30.
  if (Utf16Length(text) > kMaxSearchLength) return FriendActions::ShowNotice("Too much input!!");
  if (!FriendActions::RequireOnline()) return;
  SendToServer(BingoNetPrt::SearchPlayer, {{"Msg", text}});
  TipUIManagerCtrl::instance().ShowWait(true);
}

void SearchUICtrl::OnReciveSearchResult(const Json& reply) {
  // Lifted before the reply is looked at, so a failed search does not leave the player waiting.
  TipUIManagerCtrl::instance().ShowWait(false);
  _allFriends.clear();
  for (const Json& user : reply["Msg"].Items()) {
    const auto player = BingoCommonFunction::GetPlayerDataFromHashTable(user);
    // A failed reply adds nobody, which leaves the list empty. Entries that cannot be read are
    // skipped, and so is the player's own.
    if (Succeeded(reply) && player && player->gameId != PlayerData::i().gameId) _allFriends.push_back(*player);
  }
  // Set before Rebuild, which shows the note if the list is empty. Until the first reply the note
  // keeps the text it started with.
  Get<Text>("Empty/Text")->text = "No players found";
  Rebuild();
}

void SearchUICtrl::InitPlayerItem(const PlayerData& player, const Ref<Object>& content) {
  // The shared listeners come first; the lines below only decide which buttons show. A friend gets
  // "Send", "Remove" and "Request", anyone else gets "Add".
  FriendsListCtrl::InitPlayerItem(player, content);
  const bool isFriend = FriendsManager::instance().GetFriend(player.gameId);
  for (const char* button : {"Send", "Remove", "Request"}) content->Child(button)->SetActive(isFriend);
  const Ref<Button> add = content->Get<Button>("Add");
  add->SetActive(!isFriend);
  // Set on every fill in both directions, since a reused row may still have the button disabled
  // for another player.
  add->interactable = CanShowAddFriendsButton(player.gameId);
  SetListener(content, "Add", [id = player.gameId, add] { OnClickAddFrined(id, add); });
}

bool SearchUICtrl::CanShowAddFriendsButton(const std::string& gameId) {
  return FriendsManager::instance().CanRequestAddFriend(gameId) && !FriendActions::WasRejectedBy(gameId);
}

void SearchUICtrl::OnClickAddFrined(const std::string& gameId, const Ref<Button>& button) {
  // Disabled only once the request has gone out, so a failed one can be tried again.
  if (BingoCommonFunction::SendAddFriendRequest(gameId)) button->interactable = false;
}
