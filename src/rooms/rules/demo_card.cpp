/*
 * Plays a level's script on a card. Start builds the grid before it hands out the special types,
 * so ChildStart finds both ready. StartSelect then arms a countdown that Update lowers each frame;
 * whenever it runs out, the hand points at the next scripted cell, which is daubed when the hand
 * goes. The routine beside it daubs the centre and waits until the list is used up.
 */
#include "rooms/rules/demo_card.h"

#include "engine/base/clock.h"
#include "rooms/rules/rules_screens.h"
#include "rooms/rules/rules_script.h"
#include "ui/animation/show_clip.h"

REGISTER_COMPONENT(RulerBingoPanelCtrl);

void RulerBingoPanelCtrl::Describe(Schema& schema) {
  schema.Field("intervalTime", intervalTime)
      .Operation("StartSelect", Bind([this] { StartSelect(); }))
      .Operation("ShowBIngoEffect", Bind([this] { ShowBIngoEffect(); }))
      .Operation("HiddenBingoEffct", Bind(&RulerBingoPanelCtrl::HiddenBingoEffct))
      .Operation("ResetNodes", Bind(&RulerBingoPanelCtrl::ResetNodes));
}

void RulerBingoPanelCtrl::Awake() {
  gird = Get<RulerGirdCtrl>("Grid");
  // Comes after the grid is found, so overrides may use it, but its cells do not exist yet.
  ChildAwake();
}

void RulerBingoPanelCtrl::Start() {
  gird->InitGrid();
  InitData();
  ChildStart();
}

void RulerBingoPanelCtrl::InitData() {
  const RulerBingoDataItem* script = RulerBingoDataManager::GetRulerData();
  if (!script) return;
  selectNodeIndexs = script->selectNodeIndex;
  // Types belong to cells by position in the script: cells 7 and 3 with the single type 2 give
  // cell 7 that type and leave cell 3 at 0. ReadScript has made sure that there are no more types
  // than cells.
  for (size_t i = 0; i < script->nodeSpecilType.size(); ++i) ScriptedCell(i)->specilType = script->nodeSpecilType[i];
}

RoutineHandle RulerBingoPanelCtrl::StartSelect() {
  nowSelectIndex = 0;
  nowUseTimes = intervalTime;
  isStartDoSelectNodes = !selectNodeIndexs.empty();
  return StartRoutine(DoSelectNodes());
}

Routine RulerBingoPanelCtrl::DoSelectNodes() {
  SelectCenter();
  co_await Seconds(1);
  if (selectNodeIndexs.empty()) co_return;
  // A countdown that runs out with this wait has shown its hand, whichever of the two rounding lets come first.
  if (isStartDoSelectNodes && nowUseTimes < Clock::DeltaTime() / 2) RealDoSelectNode();
  // Starts a full interval from here. With an interval of 2 about one second is left at this
  // point, so the first cell comes some three seconds after the start.
  nowUseTimes = intervalTime;
  while (isStartDoSelectNodes) co_await NextFrame();
  // The flag drops as the last hand appears. This second outlasts the hand's half second, so the
  // last cell is daubed before the routine ends.
  co_await Seconds(1);
}

void RulerBingoPanelCtrl::RealDoSelectNode() {
  // Update calls this from the first frame on, so it must do nothing until StartSelect has set the
  // flag.
  if (!isStartDoSelectNodes) return;
  nowUseTimes -= Clock::DeltaTime();
  if (nowUseTimes > 0) return;
  nowUseTimes = intervalTime;
  const DemoCell node = ScriptedCell(nowSelectIndex++);
  isStartDoSelectNodes = nowSelectIndex < selectNodeIndexs.size();
  DoNodeSelect(node);
}

void RulerBingoPanelCtrl::DoNodeSelect(const DemoCell& node) {
  if (!BingoRulerUICtrl::instance) return;
  BingoRulerUICtrl::instance->ShowClickNodeHand(node, Bind([this, node] { OnNodeSelect(node); }));
}

Routine RulerBingoPanelCtrl::ShowBingoEffectIen() {
  constexpr float kCelebrationTime = 3;
  ShowAndPlay(Child("BingoEffect"));
  co_await Seconds(kCelebrationTime);
}

void RulerBingoPanelCtrl::HiddenBingoEffct() { RewindAndHide(Child("BingoEffect")); }

void RulerBingoPanelCtrl::ResetNodes() {
  if (selectNodeIndexs.empty()) return;
  for (size_t i = 0; i < selectNodeIndexs.size(); ++i) ScriptedCell(i)->RestNode();
  ResetCenter();
}
