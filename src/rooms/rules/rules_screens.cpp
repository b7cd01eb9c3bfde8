/*
 * Opens a rules screen and puts the current level's demonstration into it. The demonstration's
 * cards reach the screen through the shared instance and borrow its hand, whose callback does the
 * actual daubing. The screen with payouts runs the common setup first and then fills in its
 * numbers from the round's data.
 */
#include "rooms/rules/rules_screens.h"

#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "data/player_global_data.h"
#include "resources/resource_manager.h"
#include "ui/animation/clip_playback.h"
#include "ui/copies.h"

REGISTER_COMPONENT(BingoRulerUICtrl);
REGISTER_COMPONENT(BingoRulerUICtrl_New);
REGISTER_COMPONENT(ClassBingo4vAnd4BlockRulerUICtrl);

void RulesScreen::Awake() {
  // Set before the demonstration is loaded, so that its components can find the screen.
  instance = this;
  _content = Child("content");
  OnClick("content/Close", Bind(&RulesScreen::CloseUI));
  AnimationExtent::OrderPlay(_content->Get<Animation>());
  InitRulerContent();
}

// Plays the opening clip backwards; the given time is not used.
void RulesScreen::PopOut(float) const { AnimationExtent::ReserverPlay(_content->Get<Animation>()); }

void RulesScreen::InitRulerContent() {
  const std::string name =
      BingoContString::rulerContentPrefabName + std::to_string(PlayerGlobalData::gameNowPlayTypeLevel);
  const auto demonstration =
      ResourceManager::instance().LoadAsset<Object>(PlayerGlobalData::levelBundleName(), name, this);
  // When a level has no demonstration the screen still opens, with that place left empty.
  if (demonstration) demonstration->SetParent(_content->Child("RulerContent"));
}

void RulesScreen::ShowClickNodeHand(Vec3 position, Action<> callback) {
  constexpr float kHandTime = 0.5f;
  // Every call gets its own copy of the hand, so a new one does not disturb one still showing.
  const Ref<Object> hand = ShowCopy(_content->Child("Hands/ClickNodeHand"), nullptr, position);
  AnimationExtent::OrderPlay(hand->Get<Animation>("#0"));
  DestroyAfter(hand, kHandTime, std::move(callback));
}

void RulesScreen::ShowClickNodeHand(const DemoCell& node, Action<> callback) {
  // An empty cell gets no hand, and the callback is dropped without being run.
  if (node) ShowClickNodeHand(node->pos(), std::move(callback));
}

void BingoRulerUICtrl::Awake() {
  // Has to run first, because it finds the _content that the payouts are read from.
  RulesScreen::Awake();
  OnClick("content/StartGame", Bind(&RulesScreen::CloseUI));
  const BingoYazhuData* _yaZhuData = BingoDataMannager::nowLevelYaZhuData();
  // Without data for the level the payouts keep the texts of the template.
  if (!_yaZhuData) return;
  const Ref<Object> _payouts = _content->Child("Payouts");
  _payouts->Get<Text>("Coin/Count")->text = std::to_string(_yaZhuData->freeCoinCount);
  _payouts->Get<Text>("Diamon/Count")->text = std::to_string(BingoDataMannager::perCardBet());
  _payouts->Get<Text>("Xp/Count")->text = std::to_string(_yaZhuData->clickNumberForXp);
}
