/*
 * Plays the ice and frog demonstrations. An ice cell swaps its ice for a short-lived break effect
 * when daubed, while a frog cell reports to its panel, which places the frog that DoQingWaMove
 * later moves.
 */
#include "rooms/rules/themed/path_demos.h"

#include "ui/animation/linear_tween.h"
#include "ui/copies.h"

REGISTER_COMPONENT(RulerSonwBingoNodeCtrl);
REGISTER_COMPONENT(RulerQingWaBIngoPanelCtrl);
REGISTER_COMPONENT(RulerQingWaBingoNodeCtrl);

void RulerSonwBingoNodeCtrl::DoNodeSelect() {
  RulerBingoGridNode::DoNodeSelect();
  Child("Ice")->SetActive(false);
  // The effect is a copy that is destroyed after one second, so the original can serve every cell
  // and every replay.
  DestroyAfter(ShowCopy(iceBreadEffect, object(), pos()), 1);
}

void RulerSonwBingoNodeCtrl::RestNode() {
  RulerBingoGridNode::RestNode();
  Child("Ice")->SetActive(true);
}

void RulerQingWaBIngoPanelCtrl::Describe(Schema& schema) {
  RulerBingoPanelCtrl::Describe(schema);
  schema.Operation("DoQingWaMove", Bind(&RulerQingWaBIngoPanelCtrl::DoQingWaMove));
  schema.Operation("DoResetPanel", Bind(&RulerQingWaBIngoPanelCtrl::DoResetPanel));
}

void RulerQingWaBIngoPanelCtrl::DoNodeSelectd(const DemoCell& node) {
  // Daubs of other types leave the frog where it is.
  if (node->specilType != 1) return;
  qingwa()->SetActive(true);
  qingwa()->SetPosition(node->pos());
}

// The two-second move starts wherever the frog stands, so the daub that places it has to come
// first.
void RulerQingWaBIngoPanelCtrl::DoQingWaMove() { LinerTween::LinerMoveTo(qingwa(), gird->GetNode(2, 4)->pos(), 2); }

void RulerQingWaBIngoPanelCtrl::DoResetPanel() {
  ResetNodes();
  qingwa()->SetActive(false);
}

void RulerQingWaBingoNodeCtrl::DoNodeSelect() {
  RulerBingoGridNode::DoNodeSelect();
  object()->GetInParent<RulerQingWaBIngoPanelCtrl>()->DoNodeSelectd(this);
}
