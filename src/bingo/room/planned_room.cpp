#include "bingo/room/planned_room.h"

#include "bingo/data/round_data.h"
#include "bingo/room/power_meter.h"
#include "bingo/room/reading_overlay.h"
#include "core/scheduler.h"
#include "resources/sound_manager.h"
#include "ui/animation/clip_playback.h"

void PlannedRoom::ChildStart() {
  ReziBingoGameUICtrl::ChildStart();
  BingoPlayerPropManger::instance->Init(BingoDataMannager::needCalulatToolsTypes);
}

void PlannedRoom::InitHaveBingoPanel() {
  for (const Card& card : m_Panels) card->targetBingoCount = BingoDataMannager::nowCardBingoCount();
  BingoDataMannager::SaveProbalityData();
}

void PlannedRoom::OnPanelSelectNumber(const Card& panel, const Cell& node, SelectType selectType) {
  if (node->itemState == ItemState::WaitSelect && selectType != SelectType::PowerUp) return;
  if (selectType == SelectType::Tap) {
    if (node->IsSelected()) return;
    if (!CheckIsSelectInTarget(node->number)) return OnWrongDaub(panel, node);
  }
  const Action<> daub = Bind([this, panel, node, selectType] { OnRightDaub(panel, node, selectType); });
  selectType == SelectType::Auto ? _readingUICtrl->ShowClickNodeHand(node, daub) : daub();
}

void PlannedRoom::EndCard(const Card& panel) {
  panel->panelState = BingoPanelState::GameOver;
  if (CheckAllPanelIsGameOver()) BingoDataMannager::gameState = GameState::GameOver;
}

void PlannedRoom::CelebrateBingo(const Card& panel, int bingos, Action<> callback) {
  constexpr float kCelebrationTime = 3;
  SoundManager::instance().PlayGetBingoSound(bingos);
  panel->Child("BingoEffect")->SetActive(true);
  AnimationExtent::OrderPlay(panel->Get<Animation>("BingoEffect"));
  After(kCelebrationTime, [panel, callback] {
    panel->panelThingIsOver = true;
    callback();
  });
}

void PlannedRoom::WaitAllPanelDothing(Action<> callback) {
  constexpr float kPollInterval = 0.1f;
  SchudleManger::instance().LoopSchudle(Bind(&PlannedRoom::AnyEffectRunning), kPollInterval, Bind(std::move(callback)));
}

bool PlannedRoom::AnyEffectRunning() {
  return std::ranges::any_of(m_Panels, [](const Card& card) { return !card->panelThingIsOver; });
}
