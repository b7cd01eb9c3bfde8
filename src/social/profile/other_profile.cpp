/*
 * Opens another player's profile and runs its buttons. ShowPlayerDetail sends the player's own id
 * to their own profile; for others it passes on a cached reply as a message or asks the server,
 * and a successful reply reaches ShowPlayerDetailUI, which picks the full or the reduced view.
 * Both views go through Open, which stores the two JSON tables before InitUI reads them. InitUI
 * takes the game id and the level first, because the picture, the buttons and the statistics
 * depend on them.
 */
#include "social/profile/other_profile.h"

#include <climits>

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "core/message_bus.h"
#include "data/cache_data.h"
#include "data/json_field.h"
#include "data/player_global_data.h"
#include "device/sdk_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "net/replies.h"
#include "social/friend_actions.h"
#include "social/friends.h"
#include "social/profile/head_picture.h"
#include "social/profile/own_profile.h"
#include "social/profile/statistics.h"
#include "social/window/friends_window.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(OtherPlayerNoPublicInfoUICtrl);
REGISTER_COMPONENT(OtherPlayerDetailInfoUICtrl);

using ReducedView = OtherPlayerNoPublicInfoUICtrl;
using FullView = OtherPlayerDetailInfoUICtrl;

void BingoCommonFunction::ShowPlayerDetail(const std::string& gameId) {
  if (gameId == PlayerData::i().gameId) return PlayerDetailInfoUICtrl::Show();
  const auto cached =
      CacheDataManager::instance().GetCacheObj<std::string>(BingoContString::playerDetailPrefix + gameId);
  // An empty cached text counts as missing, so the server is asked.
  if (cached && !cached->empty()) {
    MessageManger::SendMessage(ProjectMessage::ReceivePlayerDetailMessage, JsonExtensions::DecodeJson(*cached));
  } else {
    SendToServer(BingoNetPrt::GetPlayerDetail, {{"GameId", gameId}});
  }
}

void BingoCommonFunction::OnRecivePlayerDeatilMessage(const Json& reply) {
  // The first element of Msgs is the user table, the second the detail table.
  if (Succeeded(reply)) ShowPlayerDetailUI(reply["Msgs"][0], reply["Msgs"][1]);
}

void BingoCommonFunction::ShowPlayerDetailUI(const Json& userData, const Json& userDetail,
                                             Action<Ref<Object>> callback) {
  if (!userData.IsObject() || !userDetail.IsObject()) return;
  // A friend gets the full view even when the profile is not public; for anyone else Publicinfo
  // decides.
  if (FriendsManager::instance().GetFriend(userData["Gameid"].Text()) ||
      JsonExtensions::GetBool(userDetail, "Publicinfo")) {
    FullView::ShowUI(userData, userDetail, callback);
  } else {
    ReducedView::ShowUI(userData, userDetail, callback);
  }
}

void ReducedView::ShowUI(const Json& userData, const Json& userDetail, Action<Ref<Object>> openCallBack) {
  Open(UITypeDefine::OtherDetailInfoNoPublicUI, userData, userDetail, openCallBack);
}

void ReducedView::Open(const GameAsset& key, const Json& user, const Json& detail, Action<Ref<Object>> openCallBack) {
  // The key selects the screen, while the code here knows only the base type: the full view comes
  // through as a ReducedView, and its virtual InitUI adds the statistics.
  UIManager::instance().OpenUI<ReducedView>(key, [=](Ref<ReducedView> view) {
    view->userData = user;
    view->detailData = detail;
    // Without both tables the view stays unfilled, but the callback still runs.
    if (user.IsObject() && detail.IsObject()) view->InitUI();
    openCallBack(view->object());
  });
}

void ReducedView::Awake() {
  _baseInfo = Child("Content/Detail/BaseInfo");
  OnClick("Content/AddFriend", Bind(&ReducedView::OnClickAddFirend));
  OnClick("Content/Like", Bind([this] { OnClickLike(); }));
  OnClick("Content/Copy", Bind(&ReducedView::OnClickCopyFbAcount));
  OnClick("Content/btn_del", Bind(&ReducedView::OnClickRemoveFriend));
  DismissOn("Content/Close");
  PopIn();
}

int ReducedView::DetailNumber(std::string_view key) const {
  int number = -1;
  ReadJsonField(detailData, key, number);
  return number;
}

void ReducedView::InitUI() {
  gameId = userData["Gameid"].Text();
  _baseInfo->Get<Text>("Name")->text = userData["Name"].Text();
  ShowLevel();
  SetHeadPic();
  ShowButtons();
}

void ReducedView::ShowLevel() {
  // A missing level reads as -1 and is raised to 1. The upper bound keeps level + 1 from
  // overflowing below and in the lookup.
  level = std::clamp(DetailNumber("Level"), 1, INT_MAX - 1);
  _baseInfo->Get<Text>("LevelText")->text = "LV." + std::to_string(level);
  const PlayerLevelUpData* next = PlayerGlobalData::GetPlayerLevelUpdata(level + 1);
  // The bar shows the points as a share of what the next level needs: 150 of 600 gives 0.25. When
  // the next level is unknown or needs no points the bar is empty, which also avoids a division by
  // zero.
  const float progress = next && next->needXp > 0 ? static_cast<float>(DetailNumber("Xpnumber")) / next->needXp : 0;
  _baseInfo->Get<Slider>("LevelSlider")->SetValue(progress);
}

// The row that was tapped has downloaded the photo already.
void ReducedView::SetHeadPic() {
  const std::string value = userData["Headpicpath"].Text();
  _baseInfo->Get<Image>("HeadPic/Pic")->sprite =
      value == HeadPicture::kPhoto ? HeadPicture::CachedPhoto(gameId) : HeadPicture::BuiltIn(value, this);
}

void ReducedView::ShowButtons() {
  // Friendship decides which buttons are visible: adding for a stranger, copying and removing for
  // a friend. Whether a visible button can be pressed is settled separately, so a friend without
  // an email still sees Copy, but disabled.
  const bool isFriend = FriendsManager::instance().GetFriend(gameId);
  const std::string email = userData["Email"].Text();
  _baseInfo->Get<Text>("FBAcount")->text = "FB:" + email;
  _baseInfo->Child("FBAcount")->SetActive(isFriend && !email.empty());
  Child("Content/AddFriend")->SetActive(!isFriend);
  Child("Content/Copy")->SetActive(isFriend);
  // The prompt belongs to the friends window.
  Child("Content/btn_del")->SetActive(isFriend && FriendsUICtrl::askRemove);
  Get<Button>("Content/AddFriend")->interactable = CanShowAddFriendsButton();
  Get<Button>("Content/Like")->interactable = CanShowLikeButton();
  Get<Button>("Content/Copy")->interactable = !email.empty();
}

bool ReducedView::CanShowAddFriendsButton() const {
  // Both must hold: the other player accepts requests, and no rejection by them is on record.
  return JsonExtensions::GetBool(detailData, "Allowaddfirend") && !FriendActions::WasRejectedBy(gameId);
}

bool ReducedView::CanShowLikeButton() const { return !FriendActions::HasLiked(gameId); }

bool ReducedView::OnClickLike() {
  if (!FriendActions::Like(gameId)) return false;
  // Raises the count in this view's own table, so that the full view can show it without a new
  // reply: 41 becomes 42. The sum is made in 64 bits, so it cannot overflow an int.
  detailData.Set("Likes", int64_t{DetailNumber("Likes")} + 1);
  Get<Button>("Content/Like")->interactable = false;
  return true;
}

void ReducedView::OnClickAddFirend() {
  // The button is disabled only when the request was made, so a failed attempt can be repeated.
  if (BingoCommonFunction::SendAddFriendRequest(gameId)) Get<Button>("Content/AddFriend")->interactable = false;
}

void ReducedView::OnClickCopyFbAcount() { SDKManager::instance().CopyToClipBoard(userData["Email"].Text()); }

void ReducedView::OnClickRemoveFriend() {
  // The prompt may have gone since the button was shown, so it is checked again.
  if (!FriendsUICtrl::askRemove) return;
  // The prompt comes from another window, so it is moved under the same parent as this dialog
  // before it is shown.
  FriendsUICtrl::askRemove->object()->SetParent(object()->Parent());
  // The game id is copied into the callback, which therefore does not depend on this dialog still
  // being open when the player answers.
  FriendsUICtrl::askRemove->Show([gameId = gameId](bool yes) {
    if (yes) FriendActions::RemoveFriend(gameId);
  });
}

void FullView::ShowUI(const Json& userData, const Json& userDetail, Action<Ref<Object>> openCallBack) {
  Open(UITypeDefine::OtherDetailInfoUI, userData, userDetail, openCallBack);
}

void FullView::InitUI() {
  // The base goes first because it sets the level that the statistics use.
  ReducedView::InitUI();
  ShowStatistics();
}

bool FullView::OnClickLike() {
  // The base raises the like count, so the figures are drawn after it; when no like was given they
  // come out unchanged.
  const bool liked = ReducedView::OnClickLike();
  ShowStatistics();
  return liked;
}

void FullView::ShowStatistics() {
  // The level has been clamped by ShowLevel, so the bonus amounts are worked out for a level of at
  // least 1.
  const ProfileStatistics statistics{.level = level,
                                     .totalBingos = DetailNumber("Totalbingos"),
                                     .cardsPlayed = DetailNumber("Cardsplayed"),
                                     .firstLogin = userData["Regtime"].Text(),
                                     .openThemes = DetailNumber("Openthemes"),
                                     .completedPuzzles = DetailNumber("Completedpuzzles"),
                                     .friends = DetailNumber("Friends"),
                                     .likes = DetailNumber("Likes")};
  statistics.ShowOn(Child("Content/Detail/Detail"));
}
