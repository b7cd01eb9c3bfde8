/*
 * Moves a frog over a path card as cells are daubed. The first daub in the bottom row places it,
 * and its cell is then the one start from which progress and the winning chain are searched. After
 * later daubs it climbs to the highest row in reach, and on a win it walks the chain to the
 * princess before the usual celebration.
 */
#include "rooms/themed/frog_theme.h"

#include "core/catalogues/constants.h"
#include "resources/sound_manager.h"
#include "ui/animation/linear_tween.h"

REGISTER_COMPONENT(QingWaWangziPanelCtrl);
REGISTER_COMPONENT(QingWaWangziGameUiCtrl);

namespace {
constexpr float kHopTime = 0.5f;
constexpr float kHopDelay = 0.2f;
}  // namespace

void QingWaWangziPanelCtrl::ShowQingWa(const Cell& node) {
  if (qingwaPos || node->vert != 0) return;
  qingwaPos = node;
  qingWa()->SetActive(true);
  qingWa()->SetPosition(node->pos());
}

void QingWaWangziPanelCtrl::MoveQingWa() {
  if (!qingwaPos) return;
  // This search never steps down, while the route below may. Its steps are all open to the route
  // as well, so a row found here has a route and `route.back()` exists.
  const int highestRow = FarthestLine(qingwaPos, [this](const Cell& node) { return GetNeighborNodes(node); });
  if (highestRow == qingwaPos->vert) return;
  const Cells route = GetPath(qingwaPos, highestRow);
  SoundManager::instance().PlayEffectSound(BingoContString::sf_spe_4_frog);
  qingwaPos = route.back();
  HopAlong(route);
}

float QingWaWangziPanelCtrl::HopAlong(const Cells& route) {
  std::vector<Vec3> points;
  for (const Cell& node : route) points.push_back(node->pos());
  // The start cell is counted too: a route of three cells takes 1.5 seconds.
  const float time = kHopTime * route.size();
  LinerTween::LinerMoveByPath(qingWa(), points, time);
  return time;
}

void QingWaWangziPanelCtrl::MoveQingWabyPath(const Cells& chain, Action<> callback) {
  // A chain of five cells takes 2.5 seconds, the leap to the princess 0.5 more, and the callback
  // runs after 3.
  After(HopAlong(chain), [this, callback] {
    LinerTween::LinerMoveTo(qingWa(), princess()->Position(), kHopTime);
    After(kHopTime, callback);
  });
}

void QingWaWangziPanelCtrl::HiddenHeadPic() {
  princess()->SetActive(false);
  qingWa()->SetActive(false);
}

void QingWaWangziGameUiCtrl::DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) {
  const auto card = panel.As<QingWaWangziPanelCtrl>();
  // The frog must be in place before the progress and the chain are looked up, which happens once
  // this method returns.
  card->ShowQingWa(node);
  PathRoom::DoSpecilSelectRightThing(panel, node, selectType);
  After(kHopDelay, [card] {
    // The daub may have ended the card during the delay, and then the winning walk moves the frog.
    if (card->panelState != BingoPanelState::GameOver) card->MoveQingWa();
  });
}

void QingWaWangziGameUiCtrl::ShowSpecilBingoEffect(const Card& panel, Action<> callback) {
  const Action<> celebrate = Bind([this, panel, callback] { PathRoom::ShowSpecilBingoEffect(panel, callback); });
  // Without a chain there is nothing to walk, and `front()` would have no element to return.
  if (panel->bingoShape().empty()) return celebrate();
  panel.As<QingWaWangziPanelCtrl>()->MoveQingWabyPath(panel->bingoShape().front(), celebrate);
}
