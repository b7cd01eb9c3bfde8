/*
 * Drives two rule demonstrations, a bubble card and a line-sweep card, in which a daubed cell
 * reports to its panel and the panel then acts on other cells. A daubed bubble bursts for half a
 * second, after which its neighbours shake and lose a life. A sweeping cell spreads the select
 * effect along its row or column.
 */
#include "rooms/rules/themed/clear_demos.h"

#include "rooms/themed/theme_pieces.h"
#include "ui/copies.h"

REGISTER_COMPONENT(RulerFishGirlNodeCtrl);
REGISTER_COMPONENT(RulerFishGirlPanelCtrl);
REGISTER_COMPONENT(RulerLiangZhuNodeCtrl);
REGISTER_COMPONENT(RulerLiangZhuPanelCtrl);

void RulerFishGirlNodeCtrl::DoNodeSelect() {
  PaoPoaBrekSelect();
  object()->GetInParent<RulerFishGirlPanelCtrl>()->DoNodeseleced(this);
}

void RulerFishGirlNodeCtrl::RestNode() {
  ClearedDemoCell::RestNode();
  ShowPaoPaoByLife(ThemePieces::kBubbleLives);
}

// Names the base version, because this class's own DoNodeSelect would report to the panel and hurt
// the neighbours in turn.
void RulerFishGirlNodeCtrl::PaoPoaBrekSelect() {
  ClearedDemoCell::DoNodeSelect();
  ShowPaoPaoByLife(0);
}

void RulerFishGirlNodeCtrl::LoseLife() { lives > 1 ? ShowPaoPaoByLife(lives - 1) : PaoPoaBrekSelect(); }

void RulerFishGirlNodeCtrl::ShowPaoPaoByLife(int newLife) {
  lives = newLife;
  ThemePieces::ShowBubble(object(), lives);
}

void RulerFishGirlPanelCtrl::DoNodeseleced(const DemoCell& node) {
  DestroyAfter(ShowCopy(Child("Specil/IceBreak"), object(), node->pos()), 0.5f,
               Bind([this, node] { HurtNeighbours(node); }));
}

void RulerFishGirlPanelCtrl::HurtNeighbours(const DemoCell& node) {
  for (const DemoCell& neighbour : gird->GetNeighborNodes(node)) {
    if (neighbour->IsSelected()) continue;
    const auto hurt = neighbour.As<RulerFishGirlNodeCtrl>();
    // The bubble shakes with the lives it still has. LoseLife runs only after the shake: 2 lives
    // become 1, and 1 leads to the pop.
    ThemePieces::ShakeBubble(hurt->object(), hurt->lives);
    After(ThemePieces::kShakeTime, BindTo(hurt, &RulerFishGirlNodeCtrl::LoseLife));
  }
}

void RulerFishGirlPanelCtrl::ResetNodes() {
  for (const DemoCell& node : gird->allNodes) node->RestNode();
}

void RulerLiangZhuNodeCtrl::DoNodeSelect() {
  RulerBingoGridNode::DoNodeSelect();
  object()->GetInParent<RulerLiangZhuPanelCtrl>()->DoSelectBingoGirdNode(this);
}

void RulerLiangZhuNodeCtrl::ShowSelectEffect() {
  // Setting selectState while testing it keeps a second sweep over the same cell from starting the
  // effect again.
  if (std::exchange(selectState, 1) == 0)
    ThemePieces::ShowNodesSelectEffect(this, [this] { seleced->SetActive(true); });
}

void RulerLiangZhuPanelCtrl::ChildStart() {
  for (const DemoCell& node : gird->allNodes) {
    node->Child("Hori")->SetActive(node->specilType == kSweepsRow);
    node->Child("Vert")->SetActive(node->specilType == kSweepsColumn);
  }
}

void RulerLiangZhuPanelCtrl::DoSelectBingoGirdNode(const DemoCell& node) {
  // With any other type the line stays empty and nothing is swept. A row shares one vert, so type
  // 1 at hori 2, vert 4 sweeps the cells of vert 4.
  DemoCells line;
  if (node->specilType == kSweepsRow) line = gird->GetHoriNodes(node->vert);
  if (node->specilType == kSweepsColumn) line = gird->GetVertNodes(node->hori);
  for (const DemoCell& swept : line) swept.As<RulerLiangZhuNodeCtrl>()->ShowSelectEffect();
}

void RulerLiangZhuPanelCtrl::ResetNodes() {
  for (const DemoCell& node : gird->allNodes) node->RestNode();
}
