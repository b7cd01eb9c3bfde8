/*
 * Connects the lobby's side buttons to their screens and keeps their hints current. Chat and
 * player messages raise the friends badge unless the friends window is in front, and opening that
 * window from here lowers it. The video offer is polled from `Update`, and its diamonds are paid
 * in the callback of the ad. `Awake` must have found the widgets before the other methods touch
 * them.
 */
#include "lobby/side_panel.h"

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "core/message_bus.h"
#include "data/player_global_data.h"
#include "engine/base/clock.h"
#include "engine/widgets/image.h"
#include "lobby/daily/daily_bonus.h"
#include "social/player_messages.h"
#include "store/ads/ads_manager.h"
#include "ui/animation/clip_playback.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(DatingOtherUiCtrl);

namespace {

const Color kOfflineGrey{0.5f, 0.5f, 0.5f, 1};

void CallForAttention(const Ref<Animation>& animation, bool calling) {
  animation->SetEnabled(calling);
  // Goes back to the start of the animation; just disabling it would leave the widget frozen in
  // mid-movement.
  if (!calling) animation->Sample("", 0);
}

Action<> Opens(const GameAsset& screen) {
  // Holds a copy of `screen`, because the action outlives this call.
  return [screen] { UIManager::instance().OpenUI(screen); };
}

bool FriendsWindowIsInFront() { return UIManager::instance().GetNowUI() == UITypeDefine::FriendsUI; }

void OpenPuzzleMap() {
  // The steps are chained: the callback of the first effect opens the map, and the second effect
  // starts only once the map is there.
  TipUIManagerCtrl::instance().ShowCloudEffect(false, false, [] {
    UIManager::instance().OpenUI(UITypeDefine::PlazzHomeUI,
                                 [](Ref<Object>) { TipUIManagerCtrl::instance().ShowCloudEffect(true, true); });
  });
}

void PayForVideo(bool watched) {
  constexpr int kVideoDiamonds = 5;
  if (watched) {
    PlayerGlobalData::ChangeDiamon(kVideoDiamonds, true);
    // Sent after the change, so that the message carries the new total.
    BingoCommonFunction::SendPlayerDataUpdateIntMessage(BingoContString::S2C_Diamon,
                                                        PlayerGlobalData::PlayerDiamonCount());
  }
  // Runs whether or not the video was watched, so that the next one is requested either way.
  AdsSuperManager::instance().LoadVideoAD();
}

}  // namespace

void DatingOtherUiCtrl::Awake() {
  _dalayButton = Get<Button>("Dalay");
  _friendsButton = Get<Button>("Friends");
  _newMessageTip = Child("Friends/tip");
  earnTf = Child("FreeCoin");

  _dalayButton->onClick += Bind(&DatingOtherUiCtrl::OpenDailyBonus);
  _friendsButton->onClick += Bind(&DatingOtherUiCtrl::OpenFriends);
  Get<Button>("Tasks")->onClick += Opens(UITypeDefine::DailyChanllengeUI);
  Get<Button>("MoreGames")->onClick += Opens(UITypeDefine::MoreGamesRecommen);
  Get<Button>("Top")->onClick += Opens(UITypeDefine::BesideTheListUI);
  Get<Button>("Plazz")->onClick += OpenPuzzleMap;
  earnTf->Get<Button>("FreeCoin")->onClick += [] { AdsSuperManager::instance().PlayVideoAD(PayForVideo); };

  // Decided once, when the panel wakes; afterwards `OpenDailyBonus` only switches it off.
  CallForAttention(_dalayButton->Get<Animation>("#0"), DailyBounsUICtrl::TodayCanReward());
  ShowFriendsBadge(false);
  // Hidden until the first look in `Update`, about two seconds later.
  earnTf->SetActive(false);
}

void DatingOtherUiCtrl::Update() {
  constexpr float kVideoPollTime = 2;
  timer += Clock::DeltaTime();
  if (timer < kVideoPollTime) return;
  // Drops the excess: with 1.9 s on the timer, a frame of 0.2 s triggers a look and the next wait
  // starts from 0, not 0.1.
  timer = 0;
  earnTf->SetActive(AdsSuperManager::instance().VideoAdIsLoadOk());
}

void DatingOtherUiCtrl::Start() {
  MessageManger::instance().AddEvent(ProjectMessage::PlayerReceiveMessage, Bind(&DatingOtherUiCtrl::OnPlayerMessage));
  MessageManger::instance().AddEvent(ProjectMessage::HaveNewChatMessage, Bind(&DatingOtherUiCtrl::OnChatMessage));
  // The events above report only what comes from now on, so an earlier message is picked up from
  // its flag.
  ShowFriendsBadge(PlayerMsgManger::instance().haveNewMessage);
}

void DatingOtherUiCtrl::OnPlayerMessage() {
  if (!FriendsWindowIsInFront() && PlayerMsgManger::instance().GetMessageCount() > 0) ShowFriendsBadge(true);
}

void DatingOtherUiCtrl::OnChatMessage() {
  // Leaves before the flag is set, so a message that arrives with the window in front is not
  // marked as waiting.
  if (FriendsWindowIsInFront()) return;
  PlayerMsgManger::instance().haveChatMessage = true;
  ShowFriendsBadge(true);
}

void DatingOtherUiCtrl::OpenDailyBonus() {
  UIManager::instance().OpenUI(UITypeDefine::DailyBounsUI);
  CallForAttention(_dalayButton->Get<Animation>("#0"), false);
}

void DatingOtherUiCtrl::OpenFriends() {
  UIManager::instance().OpenUI(UITypeDefine::FriendsUI);
  ShowFriendsBadge(false);
}

void DatingOtherUiCtrl::ShowFriendsBadge(bool shown) {
  _newMessageTip->SetActive(shown);
  CallForAttention(_friendsButton->Get<Animation>("#1"), shown);
}

void DatingOtherUiCtrl::SetButtonUsable(const Ref<Button>& button, bool usable) {
  button->Get<Image>()->color = usable ? kWhite : kOfflineGrey;
  button->Child("OffLine")->SetActive(!usable);
  // This is what blocks the clicks; the colour and the mark only show it.
  button->interactable = usable;
}
