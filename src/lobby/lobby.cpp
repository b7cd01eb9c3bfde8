/*
 * Runs the lobby screen: its music, the steps taken on entering it, and the rewards that are paid
 * there. The start sequence runs from Start if autoDaStart is set, and otherwise when the loading
 * screen reports that it has closed. It shows the welcome, whose callback asks for a rating,
 * checks the rank reward and does the work of the first entry, and it fires onLoadFish for the
 * road of levels. Invite and offer-wall rewards come in separately and are paid in diamonds.
 */
#include "lobby/lobby.h"

#include <fmt/core.h>

#include "bingo/common_functions.h"
#include "bingo/top_bar.h"
#include "core/catalogues/constants.h"
#include "core/counts.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/history_records.h"
#include "data/player_global_data.h"
#include "engine/input/input.h"
#include "engine/scene/schema.h"
#include "lobby/leaderboard/rank_rewards.h"
#include "lobby/prompts/consent.h"
#include "lobby/prompts/rating.h"
#include "lobby/rewards/promised_rewards.h"
#include "lobby/rewards/reward_popup.h"
#include "resources/resource_manager.h"
#include "resources/sound_manager.h"
#include "social/friends_receiver.h"
#include "social/profile/invite_panel.h"
#include "store/ads/ads_manager.h"
#include "store/purchases/purchase_manager.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"
#include "ui/widgets/back_key.h"

REGISTER_COMPONENT(DatingUICtrl);

namespace {
constexpr int kRatingFromLevel = 3;
constexpr int kRejectionHours = 48;
constexpr int kLikeDays = 1;
/// Earning more diamonds than this on the offer wall removes the ads.
constexpr int kOfferWallAdFreeTotal = 200;
}  // namespace

void DatingUICtrl::DatingOpenBackground() {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_background, true, false);
}

void DatingUICtrl::DatingCloseBackground() {
  // The same sound as in DatingOpenBackground; the last argument, true here and false there, makes
  // the whole difference.
  SoundManager::instance().PlayEffectSound(BingoContString::sf_background, true, true);
}

void DatingUICtrl::Awake() {
  instance = this;
  // Written only while empty, so later visits to the lobby keep the first time.
  if (PlayerGlobalData::playerInstallAppTime().empty()) {
    PlayerGlobalData::SetPlayerInstallAppTime(std::to_string(DateTime::Now().ticks));
  }
  GamePlayPosManager::instance().canUseEscapeBack = true;
  // Subscribed in Awake, so the message is already heard before Start runs.
  MessageManger::instance().AddEvent(ProjectMessage::LoadingUIClose, Bind(&DatingUICtrl::DoStartThing));
  MessageManger::instance().AddEvent(ProjectMessage::HaveInviteMessage, Bind(&DatingUICtrl::PayInviteReward));
  DatingOpenBackground();
  AdsSuperManager::instance().LoadVideoAD();
}

void DatingUICtrl::Start() {
  ResourceManager::instance().SetAssetBundlePermanent(UITypeDefine::Dating, true);
  // The top bar may not exist, in which case there is nothing to switch.
  if (const auto bar = TopBarCtrl::instance()) bar->SetTopBarType(TopBarType::Dating);
  PromisedRewards::PayAll();
  if (autoDaStart) DoStartThing();
  InAppPurchManager::instance().Init();
}

void DatingUICtrl::Update() {
  if (Input::BackReleased()) UIManager::instance().OpenUI(UITypeDefine::QuitUI);
}

void DatingUICtrl::OnDestroy() { MessageManger::instance().RemoveEvent(ProjectMessage::LoadingUIClose, this); }

void DatingUICtrl::DoStartThing() {
  TipUIManagerCtrl& overlay = TipUIManagerCtrl::instance();
  // The player may arrive from a screen that closed behind the cloud, which has to be opened
  // again.
  if (overlay.inCloud) overlay.ShowCloudEffect(true, true);
  // These steps wait for the welcome's callback, and the rating question comes first among them.
  WelcomeUICtrl::Show(UIManager::UIRoot(), [](bool) {
    AskForRatingIfDue();
    RankRewardManager::instance().CheckGetRankReward();
    DoFirstEntry();
  });
  // Outside the callback, so a newly opened level is not held up by the welcome. The road of
  // levels subscribes in its Awake for this reason.
  onLoadFish();
}

// Asks from level 3 on, once the app has been installed for the configured number of hours, and
// only while the player has given no answer.
void DatingUICtrl::AskForRatingIfDue() {
  if (PlayerGlobalData::PlayerCurrentLevel() < kRatingFromLevel) return;
  if (PlayerGlobalData::playerInstallTimeForNow() < std::chrono::hours(BingoConfig::GoogleRateGameHour)) return;
  if (PlayerGlobalData::gameRateState() == RateState::Unanswered)
    UIManager::instance().OpenUI(UITypeDefine::GameRateUI);
}

void DatingUICtrl::DoFirstEntry() {
  // The exchange marks the entry as done before the work starts. The flag does not belong to one
  // lobby object, so a lobby opened later skips the rest while it stays set.
  if (std::exchange(gameIsInit, true)) return;
  FriendsMessageReciver::instance().OutInit();
  InviteCodeSubmission::instance().SettleUnanswered();
  RelationRecoder::DeleteRelation(ConstDefine::RejectRelation, kRejectionHours);
  RelationRecoder::DeleteRelationForDay(ConstDefine::LikeRelation, kLikeDays);
  PlayerDeatilData::i().OpenThemeCount = BingoCommonFunction::GetNowOpenThemesCount();
  PlayerDeatilData::Save();
}

void DatingUICtrl::PayInviteReward() {
  // Copied into a local because the block below resets the stored count, while the amount and the
  // text still need it.
  const int friends = PlayerData::i().inviteReward;
  if (friends <= 0) return;
  // The count is cleared in the same write as its diamonds are owed.
  AccountDataManager::SaveTogether([friends] {
    // The product is formed in 64 bits before Counts::Held brings it down to int, so a large
    // number of friends cannot overflow the multiplication. At 50 diamonds each, 3 friends would
    // give 150.
    RewardMessageBox::ShowAndSendReward(
        ItemType::Diamond, Counts::Held<int>(int64_t{friends} * BingoConfig::InviteFirendRewardCount),
        [] { PlayerEventRcoder::InserData(PlayerEvent::IniviteFirend, "1", true); },
        fmt::format("For Inivite {0} Friend{1}", friends, friends > 1 ? "s" : ""));
    PlayerData::i().inviteReward = 0;
    PlayerData::Save();
  });
}

void DatingUICtrl::ShowRewarMesses(int rewardCount) {
  // A count of zero or less must not reach the running total, which it could lower, nor show an
  // empty reward.
  if (rewardCount <= 0) return;
  // The total saturates instead of wrapping round to a negative number, which would fall below the
  // limit tested next.
  PlayerGlobalData::SetTapjoyReward(Counts::SaturatingAdd(PlayerGlobalData::TapjoyReward(), rewardCount));
  // It is the sum of all rewards so far that counts, and it must exceed the limit: 150 followed by
  // 50 makes 200 and changes nothing, while 51 makes 201 and removes the ads.
  if (PlayerGlobalData::TapjoyReward() > kOfferWallAdFreeTotal) PlayerGlobalData::SetPlayerBuyRemoveAd(1);
  RewardMessageBox::ShowAndSendReward(ItemType::Diamond, rewardCount, nullptr, RewardMessageBox::kThanks);
}
