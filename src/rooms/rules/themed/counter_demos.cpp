/*
 * Counts daubs on the bars of two demonstrations: each daubed cell adds to the m_Goal of its bar,
 * by its flowers or by one step, and the bar redraws itself through its GoalMeter.
 */
#include "rooms/rules/themed/counter_demos.h"

#include "bingo/common_functions.h"
#include "rooms/themed/counter_themes.h"

REGISTER_COMPONENT(RulerBellRingerValueCtrl);
REGISTER_COMPONENT(RulerTaiTanProgressCtrl);
REGISTER_COMPONENT(RulerBellRingerNodeCtrl);
REGISTER_COMPONENT(RulerTaiTanNodeCtrl);

void DemoBar::Reset() {
  m_Goal.have = 1;
  Show(false);
}

RulerBellRingerValueCtrl::RulerBellRingerValueCtrl() : DemoBar(BellRingerBingoPanelCtrl::maxFlowerCount) {}

void RulerBellRingerValueCtrl::AddFlower(const DemoCell& node) {
  // After a Reset the count is 1, so a cell with three flowers brings it to 4.
  m_Goal.have += node->specilType;
  Show(true);
}

RulerTaiTanProgressCtrl::RulerTaiTanProgressCtrl() : DemoBar(TaiTanBingoPanelCtrl::maxRounterCount) {}

void RulerTaiTanProgressCtrl::AddRounter(int count, bool isUpdateShape) {
  m_Goal.have += count;
  if (isUpdateShape) UpdateShape();
}

void RulerBellRingerNodeCtrl::DoNodeSelect() {
  ClearedDemoCell::DoNodeSelect();
  // Must precede the next two lines: a plain cell then shows flower child 0 and adds 1 to the bar,
  // not 0.
  if (specilType == 0) specilType = 1;
  BingoCommonFunction::ShowChild(Child("Flower"), specilType - 1);
  valueCtrl->AddFlower(this);
}

void RulerBellRingerNodeCtrl::RestNode() {
  ClearedDemoCell::RestNode();
  for (const Ref<Object>& flowers : Child("Flower")->Children()) flowers->SetActive(false);
}

void RulerTaiTanNodeCtrl::DoNodeSelect() {
  RulerBingoGridNode::DoNodeSelect();
  progresCtrl->AddRounter(1, true);
}
