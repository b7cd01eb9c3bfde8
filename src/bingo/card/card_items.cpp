// The part of a card that puts items and power-ups on its cells.

#include "bingo/card/card.h"
#include "bingo/data/round_data.h"
#include "bingo/room/power_meter.h"
#include "bingo/room/reading_overlay.h"
#include "bingo/room/tool_overlay.h"
#include "core/catalogues/constants.h"
#include "core/message_bus.h"
#include "engine/base/random.h"
#include "resources/sound_manager.h"

namespace {

/// For the moment an item's flying icon lands; a cell that was daubed meanwhile has paid the item already.
Action<> IconShower(const Cell& node) {
  return BindTo(node, [node] {
    if (!node->IsSelected()) node->ShowTypeIcon();
  });
}

}  // namespace

// PanalId starts at 1, so cards 1 and 2 get flying icons and the later cards show theirs at once.
// The coin and the XP item are placed without a draw, ahead of the others, so they have first
// claim on the free cells.
void BingoPanelCtrl::PanelCreateSmallTools() {
  const BingoYazhuData& rules = BingoDataMannager::LevelRules();
  const bool onFirstPage = PanalId < 3;
  // Each try draws afresh: with freeBoxPerProba at 0.75, a draw of 0.8 places an item and one of
  // 0.5 does not. Boxes and diamonds share this chance and differ in their number of tries.
  const auto placeByChance = [&](ItemType type, int tries) {
    for (int i = 0; i < tries; ++i) {
      // The table gives the chance of getting nothing.
      if (Random::Range(0.0f, 1.0f) >= rules.freeBoxPerProba) RealCreateSmallTools(type, onFirstPage);
    }
  };
  RealCreateSmallTools(ItemType::CoinTool, onFirstPage);
  RealCreateSmallTools(ItemType::XpTool, onFirstPage);
  placeByChance(ItemType::Box, rules.freeBoxCount);
  placeByChance(ItemType::DiamondTool, rules.freeDiamonCountMin);
}

void BingoPanelCtrl::RealCreateSmallTools(ItemType type, bool isShowAnimation) {
  const Cell node = RandomCell(GetSpecilGridNodes(ItemState::UnSelected, ItemType::None));
  if (!node) return;
  // The type is set at once, even while the icon is still flying. The next placement therefore
  // sees the cell as taken, and a daub before the landing already pays the item.
  node->SetNodeItemType(type, !isShowAnimation);
  if (!isShowAnimation) return;
  BingoToolUiCtrl::instance->ShowAddIconFly(node->pos(), BingoGirdNode::LoadSpriteByType(type), IconShower(node),
                                            BingoContString::ani_TypeIconCreate);
}

// A random choice needs an undaubed cell without an item. A cell that is passed in is used as it
// is, and its item is replaced.
bool BingoPanelCtrl::UseTools(ItemType type, Cell node, bool isShowAnimation) {
  if (!node) node = RandomCell(GetSpecilGridNodes(ItemState::UnSelected, ItemType::None));
  if (!node) return false;
  node->SetNodeItemType(type, !isShowAnimation);
  if (isShowAnimation) BingoPlayerPropManger::instance->ShowUseToolAnimation(node->pos(), type, IconShower(node));
  return true;
}

bool BingoPanelCtrl::UseAutoSelectTools(ItemType type, Cell node, bool isShowAnimation) {
  // Unlike UseTools, this may choose a cell that holds an item, as the daub then pays that item.
  if (!node) node = RandomCell(GetNodesBySelectState(ItemState::UnSelected));
  if (!node) return false;
  const Action<> daub = Bind([this, node] { onSelectNumber(this, node, SelectType::PowerUp); });
  if (isShowAnimation) {
    // Takes the cell out of the UnSelected queries, so that a second power-up does not pick it at
    // random during the flight.
    node->SetNodeSelectd(ItemState::WaitSelect);
    BingoPlayerPropManger::instance->ShowUseToolAnimation(node->pos(), type, daub);
  } else {
    daub();
  }
  return true;
}

void BingoPanelCtrl::UseRocket(bool isShowAnimation, Action<> callback) {
  if (isShowAnimation) {
    SoundManager::instance().PlayEffectSound(BingoContString::sf_rocket);
    BingoTimeReadingUICtrl::instance->ShowHuoJianAnimation(object()->Position());
  }
  UseRocketDoThing(std::move(callback));
}

// Skips the comparison in CheckBingoAndUpdateAllBingoCount, because the added bingo always raises
// the sum. Tallies still waiting to be counted go into the same report, and the next check does
// not report them again.
void BingoPanelCtrl::UseRocketDoThing(Action<> callback) {
  AddBingoCount(1, BingoSource::Other);
  UpdateBingoAllCount();
  onBingoCountChange(this, m_BingoCount);
  callback();
  MessageManger::SendMessage(ProjectMessage::PlayeGetBingo);
}
