/*
 * Lets the player choose how many cards to play and how much to bet on each, shows the payouts
 * that follow, and takes the diamonds when the round starts. The choices are kept in
 * BingoDataMannager, so a change is written there first and the texts are then filled again from
 * it. Awake finds the widgets and loads the level's data, Start fills the screen, and the button
 * and toggle handlers take over from there. StartGame leads out of the screen, and m_Leaving marks
 * that it has begun.
 */
#include "bingo/bet_screen.h"

#include <fmt/format.h>

#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "resources/resource_manager.h"
#include "store/shop/top_up_screen.h"
#include "ui/animation/clip_playback.h"
#include "ui/copies.h"

REGISTER_COMPONENT(BingoYaZhuaCtrl);

using BingoDataMannager::perCardBet;
using BingoDataMannager::perCardBetTime;

namespace {

// After the screen has popped in, which makes and scales its pictures, and before the rules, which may open after a
// second.
constexpr float kPrepareDelay = 0.6f;

void Jump(const Ref<Text>& text) { AnimationExtent::OrderPlay(text->TryGet<Animation>()); }
}  // namespace

void BingoYaZhuaCtrl::Awake() {
  _content = Child("content");
  _carList = _content->Child("CardSelect");
  FindPayOutObj();
  _betPayCardCount = _content->Get<Text>("BetPayCard/Count");
  _content->Get<Button>("BetPayCard/Add")->onClick += Bind(&BingoYaZhuaCtrl::OnClickBetPayCardAdd);
  _content->Get<Button>("BetPayCard/Reduce")->onClick += Bind(&BingoYaZhuaCtrl::OnClickBetPayCardReduce);
  _content->Get<Button>("StartGame")->onClick += Bind(&BingoYaZhuaCtrl::OnClickStartButton);

  // The reset comes before the level's data is read below, so that what is kept here is what it
  // leaves.
  BingoDataMannager::ResetLevelData();
  _yaZhuData = BingoDataMannager::nowLevelYaZhuData();
  _levelConfig = PlayerGlobalData::GetLevelConfig(PlayerGlobalData::gameNowPlayTypeLevel, currentPlayType);
  _yazhulevel = BingoDataMannager::yazhuLevel();
  ChildAwake();
}

// InitCardSelectList has to run before InitCardPayoutCounts: it collects the texts that the latter
// indexes.
void BingoYaZhuaCtrl::Start() {
  InitUI();
  InitCardSelectList();
  InitCardPayoutCounts();
  InitPayOut();
  ChildStart();
  After(kPrepareDelay, Bind(&BingoYaZhuaCtrl::PrepareRoom));
}

// A room that was built for nothing goes with the screen, whichever way the player leaves it.
void BingoYaZhuaCtrl::OnDestroy() { ResourceManager::DiscardPreparedTemplate(); }

// The delay may end after the player has paid; OpenLevel has then been called, and nothing is
// prepared any more.
void BingoYaZhuaCtrl::PrepareRoom() {
  if (!m_Leaving) GameTypeMannager::instance().PrepareBingoMainGame();
}

void BingoYaZhuaCtrl::FindPayOutObj() {
  _diamonCount = _content->Get<Text>("Payouts/Diamon/Count");
  _xpCount = _content->Get<Text>("Payouts/Xp/Count");
  _coinCount = _content->Get<Text>("Payouts/Coin/Count");
  _mapCount = _content->Get<Text>("Payouts/Map/Count");
}

void BingoYaZhuaCtrl::InitUI() {
  if (_levelConfig) _content->Get<Text>("UnImprotant/Title")->text = _levelConfig->levelName;
}

void BingoYaZhuaCtrl::ShowLevelArt(const std::string& iconPack) {
  ResourceManager& resources = ResourceManager::instance();
  Get<Image>("BackGorund")->overrideSprite =
      resources.LoadAsset<Sprite>(PlayerGlobalData::levelBundleName(), "bg", this);
  const std::string level = std::to_string(PlayerGlobalData::gameNowPlayTypeLevel);
  // The icon is looked up by the level's number, "7" for level 7. When the pack has none, the
  // picture already there stays.
  if (SpriteRef icon = resources.LoadAsset<Sprite>(iconPack, level, this)) {
    ShowAtNativeSize(_content->Get<Image>("UnImprotant/LevelIcon"), std::move(icon));
  }
}

bool BingoYaZhuaCtrl::IsUnlocked(int choice) {
  return PlayerGlobalData::PlayerCurrentLevel() >= cardLockData.at(choice);
}

void BingoYaZhuaCtrl::InitCardSelectList() {
  const int kept = BingoDataMannager::playerLastCardCount();
  // The kept choice is switched on before the handlers are attached, so OnItemSelect does not run
  // and save it again; TakeChoice sets the card count instead.
  _carList->ChildAt(kept)->Get<Toggle>()->SetIsOn(true);
  TakeChoice(kept);

  for (int i = 0; i < kChoices; ++i) {
    const Ref<Object> choice = _carList->ChildAt(i);
    choice->Get<Toggle>()->onValueChanged += Bind([this, i](bool on) {
      // A toggle also reports being switched off, which must not select the choice just left.
      if (on) OnItemSelect(i);
    });
    choice->Get<Toggle>()->interactable = IsUnlocked(i);
    choice->Child("Lock")->SetActive(!IsUnlocked(i));
    choice->Get<Text>("Lock/Text")->text = fmt::format("LV.{}", cardLockData[i]);
    _cardPayoutCountList.push_back(choice->Get<Text>("Count"));
  }
}

void BingoYaZhuaCtrl::EnableAllCard(bool interable) {
  for (const Ref<Object>& choice : _carList->Children()) choice->Get<Toggle>()->interactable = interable;
}

void BingoYaZhuaCtrl::TakeChoice(int index) {
  BingoDataMannager::CardCount = cardIndexToCardCount.at(index);
  AnimationExtent::ReserverPlay(_carList->ChildAt(index)->Get<Animation>("Select"));
}

void BingoYaZhuaCtrl::OnItemSelect(int index) {
  TakeChoice(index);
  // The index is saved, not the number of cards, since InitCardSelectList uses it to find the
  // toggle.
  BingoDataMannager::SetPlayerLastCardCount(index);
  InitPayOut();
  PlayPayOutSamllJumbp();
}

void BingoYaZhuaCtrl::InitCardPayoutCounts() {
  if (!_yaZhuData) return;
  for (int i = 0; i < kChoices; ++i)
    _cardPayoutCountList[i]->text = std::to_string(perCardBet() * cardIndexToCardCount[i]);
}

void BingoYaZhuaCtrl::InitPayOut() {
  if (!_yaZhuData) return;
  _betPayCardCount->text = std::to_string(perCardBet());
  InitPayOut2();
}

// Needs _yaZhuData, which InitPayOut has tested; GetMapCountString relies on the same test.
void BingoYaZhuaCtrl::InitPayOut2() {
  _diamonCount->text = std::to_string(perCardBet());
  _xpCount->text = std::to_string(_yaZhuData->clickNumberForXp);
  _mapCount->text = GetMapCountString();
  _coinCount->text = std::to_string(_yaZhuData->freeCoinCount);
}

// With the map reward flag set, this is progress: 3 of 12 gives "3/12". Otherwise it is the bet
// step itself, so step 2 gives "2".
std::string BingoYaZhuaCtrl::GetMapCountString() const {
  if (!BingoDataMannager::nowLevelPlayerIsGetMapReward()) return std::to_string(perCardBetTime);
  return fmt::format("{}/{}", BingoDataMannager::nowLevelPlazzRecoder()->nowGetPlazzCount(), _yaZhuData->mapTotalCount);
}

void BingoYaZhuaCtrl::PlayPayOutSamllJumbp() {
  for (const Ref<Text>& count : {_coinCount, _diamonCount, _xpCount}) Jump(count);
}

// The step counts from 1 up to the number of bet levels. With 4 levels, a step up from 4 would be
// 5 and is ignored; with no levels, every step is.
void BingoYaZhuaCtrl::StepBet(int step) {
  const int next = perCardBetTime + step;
  if (next < 1 || next > std::ssize(_yazhulevel)) return;
  perCardBetTime = next;
  InitPayOut();
  InitCardPayoutCounts();
  PlaySamllJumbAnimation();
  UpdateButtons();
}

void BingoYaZhuaCtrl::PlaySamllJumbAnimation() {
  // Only without the map reward does this text follow the bet step.
  if (!BingoDataMannager::nowLevelPlayerIsGetMapReward()) Jump(_mapCount);
  Jump(_betPayCardCount);
  PlayCardSelectSmallJumb();
}

void BingoYaZhuaCtrl::PlayCardSelectSmallJumb() {
  for (int i = 0; i < kChoices; ++i) {
    if (IsUnlocked(i)) Jump(_cardPayoutCountList[i]);
  }
}

// Keeps to the same range as StepBet: with 4 levels, Add is off at step 4 and Reduce at step 1.
void BingoYaZhuaCtrl::UpdateButtons() {
  _content->Get<Button>("BetPayCard/Add")->interactable = perCardBetTime < std::ssize(_yazhulevel);
  _content->Get<Button>("BetPayCard/Reduce")->interactable = perCardBetTime > 1;
}

void BingoYaZhuaCtrl::StartGame() {
  // A second press while leaving must not charge again.
  if (m_Leaving || _yazhulevel.empty()) return;
  // The same product that InitCardPayoutCounts shows: 5 a card for 4 cards costs 20, and a balance
  // of exactly 20 is enough.
  const int price = perCardBet() * BingoDataMannager::CardCount;
  if (PlayerGlobalData::PlayerDiamonCount() < price) return GameChargeUICtrl::Show(GameChargeUICtrl::Diamonds);
  BeginLeaving();
  PlayerGlobalData::ChangeDiamon(-price, true);
  OpenLevel();
}

void BingoYaZhuaCtrl::BeginLeaving() {
  m_Leaving = true;
  Get<CanvasGroup>()->interactable = false;
}
