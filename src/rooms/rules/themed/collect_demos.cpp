/*
 * Plays the demonstrations in which a daub uncovers something. In the puzzle and diamond ones the
 * cell hands its find to a shared DemoCollection, which flies it into the next free slot. In the
 * other two the cell clears its tile, then either has its panel show a speaking character or puts
 * an item's sprite on its mark.
 */
#include "rooms/rules/themed/collect_demos.h"

#include "core/common_tools.h"
#include "rooms/themed/theme_pieces.h"
#include "ui/animation/clip_playback.h"

REGISTER_COMPONENT(RulerMapListCtrl);
REGISTER_COMPONENT(RulerAijiDiamonListCtrl);
REGISTER_COMPONENT(RulerBingoHueNodeCtrl);
REGISTER_COMPONENT(RulerAijiBingoNodeCtrl);
REGISTER_COMPONENT(RulerJingangPanelCtrl);
REGISTER_COMPONENT(RulerJingGangNodeCtrl);
REGISTER_COMPONENT(RulerSleepGirlPanelCtrl);
REGISTER_COMPONENT(RulerSleepGirlNodeCtrl);

void DemoCollection::Awake() {
  m_Slots = SlotHolder()->Children();
  // Shuffled once here and not in Empty, so that a replay fills the slots in the same order.
  CommonTools::RandomConfuseList(m_Slots);
  Empty();
}

Ref<Object> DemoCollection::Add(const DemoCell& node) {
  // A full collection answers null, so callers must test the slot before they use it.
  if (m_Count == m_Slots.size()) return nullptr;
  const Ref<Object> slot = m_Slots[m_Count++];
  ThemePieces::FlyIntoSlot(slot, node->pos());
  return slot;
}

void DemoCollection::Empty() {
  for (const Ref<Object>& slot : m_Slots) slot->SetActive(false);
  m_Count = 0;
}

void RulerMapListCtrl::Describe(Schema& schema) {
  schema.Operation("ResetAllMaps", Bind(&RulerMapListCtrl::ResetAllMaps));
  schema.Operation("ShowHeartAnimaton", Bind(&RulerMapListCtrl::ShowHeartAnimaton));
}

void RulerMapListCtrl::ResetAllMaps() {
  Empty();
  AnimationExtent::MyStop(Get<Animation>(), true);
}

void RulerMapListCtrl::ShowHeartAnimaton() { AnimationExtent::OrderPlay(Get<Animation>()); }

void CollectDemoCell::DoNodeSelect() {
  RulerBingoGridNode::DoNodeSelect();
  if (specilType == 0) return;
  // The find takes the place of the daub mark, and it is shown even when the collection has no
  // slot left.
  seleced->SetActive(false);
  if (const Ref<Object> slot = collection->Add(this)) ThemePieces::ShowPartOf(slot, find);
  find->SetActive(true);
}

void CollectDemoCell::RestNode() {
  RulerBingoGridNode::RestNode();
  find->SetActive(false);
}

void RulerJingangPanelCtrl::DoNodeSelectd(const DemoCell& node) {
  constexpr std::array _messages{"Chopm! Chopm!", "Pow! Pow! Pow!", "Bang! Bang! Bang!", "Thack you for saving me"};
  const int character = node->specilType;
  // Type 0, a plain cell, ends here and has no speech. Types 1 to 4 read entries 0 to 3.
  if (character < 1 || character > std::ssize(_messages)) return;
  ThemePieces::ShowCharacter(Child("Specil"), _tempParent(), character, node->pos(), _messages[character - 1]);
}

void RulerJingangPanelCtrl::ResetNodes() {
  RulerBingoPanelCtrl::ResetNodes();
  // The characters shown by DoNodeSelectd were given this parent, so emptying it removes them
  // before a replay.
  _tempParent()->DestroyChildren();
}

void RulerJingGangNodeCtrl::DoNodeSelect() {
  ClearedDemoCell::DoNodeSelect();
  object()->GetInParent<RulerJingangPanelCtrl>()->DoNodeSelectd(this);
}

void RulerSleepGirlPanelCtrl::ResetNodes() {
  RulerBingoPanelCtrl::ResetNodes();
  for (const Ref<Object>& found : Child("Basket/Found")->Children()) found->SetActive(false);
}

void RulerSleepGirlNodeCtrl::DoNodeSelect() {
  ClearedDemoCell::DoNodeSelect();
  if (specilType != 0)
    ThemePieces::SetNodeSelectIocnSprite(object()->GetInParent<RulerBingoPanelCtrl>(), seleced, specilType);
}
