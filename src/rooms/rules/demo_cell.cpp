/*
 * Switches a cell between its number and its daubed mark, and looks after the small tool that may
 * lie on it. A daub also raises the cell and its tool in the drawing order and plays the tool's
 * clip; RestNode undoes this so that the demonstration can run again.
 */
#include "rooms/rules/demo_cell.h"

#include "bingo/card/cell.h"
#include "ui/animation/clip_playback.h"
#include "ui/copies.h"

REGISTER_COMPONENT(RulerBingoGridNode);

void RulerBingoGridNode::Awake() {
  // The mark may be absent; DoNodeSelect then leaves the cell as it is, and IsSelected stays
  // false.
  seleced = Find("Selectd");
  text = Get<Text>("Text");
  smallTool = TryGet<Image>("samllTool");
  ChildAwake();
}

void RulerBingoGridNode::SetNumber(int number) {
  numberValue = number;
  text->text = std::to_string(number);
}

void RulerBingoGridNode::DoNodeSelect() {
  if (!seleced) return;
  object()->SetAsLastSibling();  // The mark pops up over the neighbours.
  seleced->SetActive(true);
  text->SetActive(false);
  selectState = 1;
  if (nodeType == ItemType::None) return;
  // The cell itself was raised above; this lifts the tool over the mark inside it.
  smallTool->object()->SetAsLastSibling();
  AnimationExtent::OrderPlay(smallTool->TryGet<Animation>());
}

void RulerBingoGridNode::RestNode() {
  if (seleced) seleced->SetActive(false);
  text->SetActive(true);
  selectState = 0;
  if (!smallTool) return;
  smallTool->object()->SetSiblingIndex(0);
  AnimationExtent::MyStop(smallTool->TryGet<Animation>(), true);
}

void RulerBingoGridNode::SetNodesType(ItemType type) {
  nodeType = type;
  smallTool->SetActive(true);
  ShowAtNativeSize(smallTool, BingoGirdNode::LoadSpriteByType(type));
}

void RulerBingoGridNode::ShowSmallToolsCreateAniamion() {
  // The clip that a daub plays forwards runs backwards here, so a tool arrives the way it later
  // leaves.
  AnimationExtent::ReserverPlay(smallTool->TryGet<Animation>());
}
