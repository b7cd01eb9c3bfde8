/*
 * Runs the closing screen of a round as one fixed sequence. Awake finds the scene's parts and
 * looks up the level's rules and puzzle record, which the later steps share. Start has the
 * winnings owed before it shows any figure, then launches PayOut, a routine that spreads the
 * payments over many frames. When the last payment ends, the round is recorded and the buttons
 * appear. Variants hook in through the virtual methods and depend on this order.
 */
#include "bingo/results/summary.h"

#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "bingo/results/round_winnings.h"
#include "bingo/top_bar.h"
#include "core/message_bus.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "engine/widgets/button.h"
#include "resources/resource_manager.h"
#include "store/ads/ads_manager.h"
#include "ui/animation/color_animation.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(BingoSumaryCtrl);

void BingoSumaryCtrl::Describe(Schema& schema) {
  const auto readCurve = [](void* field, std::string_view text, const FieldContext&) {
    *static_cast<Curve*>(field) = Curve(text);
  };
  schema.Field("lvls", lvls).Field("headPicMoveCure", _headPicMoveCure, readCurve);
}

void BingoSumaryCtrl::Awake() {
  instance = this;
  Get<Image>("BackGround")->overrideSprite =
      ResourceManager::instance().LoadAsset<Sprite>(PlayerGlobalData::levelBundleName(), "bg", this);
  _content = Child("content");
  _map = _content->Child("Map");
  _mapSpriteParent = _map->Child("SpriteParent");
  _mapBack = _map->Get<Image>("MapBack");
  _nowRewardText = _content->Get<Text>("Reward/Count");
  _boxPart = _content->Child("Box");

  OnHeadPicChange();
  MessageManger::instance().AddEvent(ProjectMessage::HeadPicChange, Bind(&BingoSumaryCtrl::OnHeadPicChange));

  // The screen may stay up behind an ad or a notice, and must not be left a second time.
  const Ref<Object> buttons = _content->Child("Buttons");
  // The click handler copies `buttons` and `leave`, because it runs long after Awake has returned.
  const auto wayOut = [&](std::string_view name, Action<> leave) {
    buttons->Get<Button>(name)->onClick += [buttons, leave] {
      buttons->Get<CanvasGroup>()->interactable = false;
      leave();
    };
  };
  wayOut("Contiune", Bind(&BingoSumaryCtrl::OnclickClose));
  wayOut("Lobby", Bind(&BingoSumaryCtrl::OnclickLobby));

  Get<CanvasGroup>()->alpha = 0;
  ColorAnimation::OnlyCanvasGroup(object(), 1, BingoDataMannager::openUIUseTime);

  // Set before ChildAwake, so that a variant can already read the level's rules there.
  nowLevelYaZhudata = &BingoDataMannager::LevelRules();
  nowlevelPlazzRecoder = PlazzRecoder::GetNowRecoder(currentPlayType, PlayerGlobalData::gameNowPlayTypeLevel, 0,
                                                     nowLevelYaZhudata->mapTotalCount);
  ChildAwake();
  // ChildAwake still sees the count without this round; AfterOccasionalAd, called later, sees it
  // included.
  ++PlayerGlobalData::nowTimeIntoGamePlayTimes;
}

void BingoSumaryCtrl::Start() {
  UIManager::instance().Close(UITypeDefine::GameSetUI);  // The round may have ended behind the room's menu.
  PlayerEventRcoder::Save();
  TopBarCtrl::instance()->DisableButtons(false);
  InitData();
  InitMap();
  InitUI();
  ChildStart();
  // Most ways out lead to the lobby, and none before the pay-out is over. Once the screen has made its pictures, a
  // frame has time to build the lobby, and the frame that opens it only wakes it.
  After(kLobbyPrepareDelay, [] { GameTypeMannager::instance().PrepareDating(); });
}

void BingoSumaryCtrl::OnDestroy() { MessageManger::instance().RemoveEvent(ProjectMessage::HeadPicChange, this); }

void BingoSumaryCtrl::InitData() { RoundWinnings::Owe(); }

void BingoSumaryCtrl::InitUI() {
  ShowRoundTotal();
  UpdateLevel(true);
  StartRoutine(PayOut());
}

// Each step ends before the next begins. The boxes come before FlyMap, so the round's own pieces
// are still uncovered last, and DrawBoxContents has to leave them out of its draw.
Routine BingoSumaryCtrl::PayOut() {
  co_await FlayCoin();
  co_await FlyDiamon();
  co_await FlyXpSprite();
  co_await CheckUseTools();
  co_await OpenBox();
  co_await FlyMap();
  OnOprationOver();
}

// Saves before it shows the buttons, so the player cannot leave a round that is not yet recorded.
void BingoSumaryCtrl::OnOprationOver() {
  SaveData();
  _boxPart->SetActive(false);
  _nowRewardText->SetActive(false);
  _content->Child("Buttons")->SetActive(true);
}

void BingoSumaryCtrl::SaveData() {
  PlayerDataManager& records = PlayerDataManager::instance();
  records.SavePlayerPlayRecoder(currentPlayType, PlayerGlobalData::gameNowPlayTypeLevel,
                                PlayerGlobalData::gameNowPlaySmallLevel, BingoDataMannager::CardCount,
                                BingoDataMannager::getBingoForNowBureau, true);
  if (AmountOf(Figure::Map) > 0 && !nowlevelPlazzRecoder->isReward) records.SyncC2S_PlazzData();
  records.SyncC2S_UserDetail();
  PlayerData::Save();
  PlayerDeatilData::Save();
}

void BingoSumaryCtrl::AfterOccasionalAd(const Action<>& next) {
  const int rounds = PlayerGlobalData::nowTimeIntoGamePlayTimes;
  // Zero is even as well, hence the first test. Round 1 goes straight on, round 2 shows an ad,
  // round 3 goes straight on.
  rounds > 0 && rounds % 2 == 0 ? AdsSuperManager::instance().ShowInterAd(next) : next();
}
