/*
 * Filters daubs and handles a card's bingo celebration and its end. Accepted daubs go on to
 * `OnRightDaub`, which derived rooms implement along with the reaction to a wrong tap.
 * `CelebrateBingo` marks a card's effect as over through `panelThingIsOver`, and
 * `WaitAllPanelDothing` polls that same flag on all cards before calling back.
 */
#include "bingo/room/planned_room.h"

#include "bingo/data/round_data.h"
#include "bingo/room/power_meter.h"
#include "bingo/room/reading_overlay.h"
#include "core/message_bus.h"
#include "core/scheduler.h"
#include "engine/animation/animation.h"
#include "resources/sound_manager.h"
#include "ui/animation/clip_playback.h"

namespace {

/// The celebration's balls rest across the middle of the card, and go before its clip ends. Where they would hide the
/// cell of a BINGO power-up that won it, they rest below that cell, or above it where the grid has no room below.
void KeepCelebrationOff(const Card& panel, const Cell& node) {
  constexpr float kRestingTime = 2.4f;
  const Ref<Animation> celebration = panel->Get<Animation>("BingoEffect");
  const Ref<Object> letters = panel->Child("BingoEffect/Letters");
  // The balls have all landed by then, and go only later.
  celebration->Sample("", kRestingTime);
  // The smallest rectangle around all balls in their resting pose. It stays empty if there are no
  // balls, and then nothing is moved.
  std::optional<Rect> balls;
  for (const Ref<Object>& ball : letters->Children()) {
    const Rect rect = ball->WorldRect();
    balls = balls ? Rect{glm::min(balls->min, rect.min), glm::max(balls->max, rect.max)} : rect;
  }
  // Back to the first frame, since the pose was needed just for measuring.
  celebration->Sample("", 0);
  const Rect cell = node->nodeObj()->WorldRect();
  if (!balls || balls->Intersection(cell).Empty()) return;
  const float gap = cell.Size().y * 0.05f;
  // Both are shifts, not positions. For a cell from 100 to 140, a gap of 2 and balls from 90 to
  // 150, below is -52 (balls end at 98) and above is 52 (balls start at 142).
  const float below = cell.min.y - gap - balls->max.y, above = cell.max.y + gap - balls->min.y;
  const bool roomBelow = balls->min.y + below >= panel->gird()->object()->WorldRect().min.y;
  Vec3 position = letters->Position();
  position.y += roomBelow ? below : above;
  letters->SetPosition(position);
}

void KeepCelebrationOffPowerUp(const Card& panel) {
  const Cells powerUps = panel->CellsWhere(
      [](const BingoGirdNode& node) { return node.itemType == ItemType::Bingo && node.IsSelected(); });
  // With several such cells selected, only the first one is kept clear.
  if (!powerUps.empty()) KeepCelebrationOff(panel, powerUps.front());
}

}  // namespace

void PlannedRoom::ChildStart() {
  ReziBingoGameUICtrl::ChildStart();
  BingoPlayerPropManger::instance->Init(BingoDataMannager::needCalulatToolsTypes);
}

void PlannedRoom::InitHaveBingoPanel() {
  for (const Card& card : m_Panels) card->targetBingoCount = BingoDataMannager::nowCardBingoCount();
  BingoDataMannager::SaveProbalityData();
}

void PlannedRoom::OnPanelSelectNumber(const Card& panel, const Cell& node, SelectType selectType) {
  // A cell in the `WaitSelect` state accepts nothing but a power-up. The checks for a repeated or
  // uncalled number apply to taps alone; auto and power-up daubs pass without them.
  if (node->itemState == ItemState::WaitSelect && selectType != SelectType::PowerUp) return;
  if (selectType == SelectType::Tap) {
    if (node->IsSelected()) return;
    if (!CheckIsSelectInTarget(node->number)) return OnWrongDaub(panel, node);
  }
  const Action<> daub = Bind([this, panel, node, selectType] { OnRightDaub(panel, node, selectType); });
  selectType == SelectType::Auto ? _readingUICtrl->ShowClickNodeHand(node, daub) : daub();
}

void PlannedRoom::EndCard(const Card& panel) {
  // Set before the check, so that the last card counts itself as finished.
  panel->panelState = BingoPanelState::GameOver;
  if (CheckAllPanelIsGameOver()) BingoDataMannager::gameState = GameState::GameOver;
}

void PlannedRoom::CelebrateBingo(const Card& panel, int bingos, Action<> callback) {
  constexpr float kCelebrationTime = 3;
  SoundManager::instance().PlayGetBingoSound(bingos);
  panel->Child("BingoEffect")->SetActive(true);
  // The bingo feed waits for this message before it lists the player.
  MessageManger::SendMessage(ProjectMessage::CardShowsBingo);
  KeepCelebrationOffPowerUp(panel);
  AnimationExtent::OrderPlay(panel->Get<Animation>("BingoEffect"));
  After(kCelebrationTime, [panel, callback] {
    // Set before the callback, so code run from it already sees this card as done.
    panel->panelThingIsOver = true;
    callback();
  });
}

void PlannedRoom::WaitAllPanelDothing(Action<> callback) {
  constexpr float kPollInterval = 0.1f;
  SchudleManger::instance().LoopSchudle(Bind(&PlannedRoom::AnyEffectRunning), kPollInterval, Bind(std::move(callback)));
}

// With no cards this is false, so the wait ends.
bool PlannedRoom::AnyEffectRunning() {
  return std::ranges::any_of(m_Panels, [](const Card& card) { return !card->panelThingIsOver; });
}
