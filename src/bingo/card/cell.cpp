#include "bingo/card/cell.h"

#include "bingo/card/daub_effects.h"
#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "engine/widgets/text.h"
#include "resources/resource_manager.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"

void BingoGirdNode::DoNodeSelect(const Cell& node, const Ref<BingoGirdNodeOprationCtrl>& oprationCtrl,
                                 bool isShowAction, bool isReward, bool isAnimaton) {
  if (!node || !oprationCtrl) return;
  node->itemState = ItemState::Selected;
  if (isShowAction) node->ShowSelectAction();
  if (isReward) oprationCtrl->DoNodeSelectReward(node);
  if (isAnimaton) oprationCtrl->ShowNodeSelectAnimation(node);
  if (isShowAction) oprationCtrl->PlayNodeSelelctSound(node);
}

std::vector<int> BingoGirdNode::BingoGridNodesToNumbers(const Cells& nodes) {
  std::vector<int> numbers;
  for (const Cell& node : nodes) numbers.push_back(node->number);
  return numbers;
}

namespace {

/// The lettering of a prize that multiplies or adds. A cell shows it as a text of its own over the prize's picture
/// without it, since the faint picture would show it too small to read.
std::string_view CellMark(ItemType type) {
  switch (type) {
    case ItemType::DoubleCoin:
    case ItemType::DoubleXp:
    case ItemType::DoubleAllWin: return "×2";
    case ItemType::AddNumber2: return "+2";
    default: return "";
  }
}

/// Whether a cell shows a type's picture without its lettering: the prizes letter it in a text of their own, and the
/// Bingo power-up on the ribbon of its stamp.
bool LetteredOnCell(ItemType type) { return !CellMark(type).empty() || type == ItemType::Bingo; }

}  // namespace

SpriteRef BingoGirdNode::LoadSpriteByType(ItemType type) {
  return ResourceManager::instance().LoadAsset<Sprite>(BingoContString::smallIconsBundle, ItemAssetName(type));
}

SpriteRef BingoGirdNode::LoadSpriteByType(std::string_view typeName) {
  const auto type = ItemTypeFromName(typeName);
  return type ? LoadSpriteByType(*type) : nullptr;
}

void BingoGirdNode::InitItem() {
  text = Get<Text>("Text");
  seleced = Child("Selectd");
  typeIcon = Get<Image>("TypeIcon");
  missedIcon = Child("Missed");
  numberTip = Child("NumberTip");
  text->SetActive(true);
  seleced->SetActive(false);
}

void BingoGirdNode::SetNumber(int num) {
  number = num;
  ShowSetNumberAction();
}

void BingoGirdNode::ShowSetNumberAction() { text->text = std::to_string(number); }

void BingoGirdNode::SetNodeSelectd(ItemState state) {
  if (!IsSelected()) itemState = state;
}

void BingoGirdNode::ShowSelectAction() {
  text->SetActive(false);
  if (nodeNeedShowSelecd) seleced->SetActive(true);
  numberTip->SetActive(false);
}

void BingoGirdNode::ShowSelectMoveAnimation(Vec3 startPos, float time, Action<> callback) {
  const Vec3 home = seleced->LocalPosition();
  object()->SetAsLastSibling();  // The mark flies over the other cells.
  seleced->SetPosition(startPos);
  seleced->SetActive(true);
  LinerTween::LinerLocalMoveTo(seleced, home, time);
  After(time, [this, callback] {
    callback();
    text->SetActive(false);
  });
}

void BingoGirdNode::SetNodeItemType(ItemType type, bool isShowAciton) {
  itemType = type;
  if (isShowAciton) ShowTypeIcon();
}

void BingoGirdNode::ShowTypeIcon(SpriteRef sprite, bool useOnGridColor) {
  typeIcon->SetActive(true);
  typeIcon->object()->SetSiblingIndex(0);
  const std::string_view mark = sprite ? "" : CellMark(itemType);
  if (!sprite && LetteredOnCell(itemType)) {
    sprite = ResourceManager::instance().LoadAsset<Sprite>(BingoContString::smallIconsBundle,
                                                           ItemAssetName(itemType) + "_plain");
  }
  typeIcon->sprite = sprite ? std::move(sprite) : LoadSpriteByType(itemType);
  typeIcon->SetNativeSize();
  if (const Ref<Text> letters = typeIcon->TryGet<Text>("Mark")) {
    letters->text = std::string{mark};
    letters->SetActive(!mark.empty());
  }
  if (useOnGridColor) typeIcon->color = BingoDataMannager::ToolsSpriteOnGirdColor;
  // Daubing a Bingo power-up ends the card, so it must not pass for one more faint prize.
  if (const Ref<Object> stamp = object()->Find("BingoStamp")) stamp->SetActive(itemType == ItemType::Bingo);
}

void BingoGirdNode::HideTypeIcon() {
  typeIcon->SetActive(false);
  if (const Ref<Object> stamp = object()->Find("BingoStamp")) stamp->SetActive(false);
}

void BingoGirdNode::PlayTypeIconAnimation(std::string_view name, bool isReserve) {
  (isReserve ? AnimationExtent::ReserverPlay : AnimationExtent::OrderPlay)(typeIcon->TryGet<Animation>(), name, 1);
}

void BingoGirdNode::ShowMissed(bool isAnimation) {
  missedIcon->SetActive(true);
  text->SetActive(true);
  text->object()->SetAsLastSibling();
  if (isAnimation) AnimationExtent::OrderPlay(missedIcon->TryGet<Animation>());
}

void BingoGirdNode::ShowNumberTip(bool isShow, bool isPlayAnimation) {
  numberTip->SetActive(isShow);
  if (!isShow) return;
  numberTip->SetAsLastSibling();
  if (isPlayAnimation) AnimationExtent::OrderPlay(numberTip->TryGet<Animation>());
}
