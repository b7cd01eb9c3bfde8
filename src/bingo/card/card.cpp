/*
 * Builds a card's grid and numbers, then passes daub requests to the room and keeps the card's
 * bingo total. Start makes the cells before it draws the numbers, because the numbers are dealt
 * onto cells that must already exist. Taps, auto-daubs and power-ups all end in onSelectNumber;
 * the cell changes when the room answers with DoSelectRightNode, while DoSelectErrorNode leaves
 * its state alone. Bingos are summed from three tallies, and the room hears of them when that sum
 * passes the last total. The queries filter the grid's one cell list, so they hand out shared
 * cells and not copies.
 */
#include "bingo/card/card.h"

#include "bingo/card/number_lists.h"
#include "bingo/data/round_data.h"
#include "bingo/room/round_engine.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "engine/animation/tween.h"
#include "resources/sound_manager.h"

REGISTER_COMPONENT(BingoPanelCtrl);

// The upper bound is the list's size, so this relies on Range leaving it out: three cells give
// index 0, 1 or 2.
Cell RandomCell(const Cells& nodes) {
  return nodes.empty() ? nullptr : nodes[Random::Range(0, static_cast<int>(nodes.size()))];
}

void BingoPanelCtrl::Awake() {
  m_Gird = Child("Grid")->GetOrAdd<BingoGrid>();
  m_Gird->onClickBingTimeGird = Bind(&BingoPanelCtrl::OnClickGrid);
  ChildAwake();
}

void BingoPanelCtrl::Start() {
  CreatePaneleGird();
  m_Gird->InitGirdItem();
  SetNodesPanel();
  ChildInit();
  CreateUseNumbers();
  m_Gird->InitGridNumber(m_PanelNumber);
  ChildStart();
}

// The grid is given one more than the cell count each way: 5 by 5 is passed on as 6 and 6, while
// hori() and vert() go on answering 5.
void BingoPanelCtrl::SetGridSize(int columns, int rows) {
  m_GirdHiroCount = columns;
  m_GirdVertCount = rows;
  m_Gird->InitGird(columns + 1, rows + 1);
}

void BingoPanelCtrl::SetNodesPanel() {
  for (const Cell& node : cells()) node->panle = this;
}

// Appends one column after another, so a 5 by 5 card gets five batches of five numbers, 25 in all,
// with the first column's in front.
void BingoPanelCtrl::CreateUseNumbers() {
  for (int column = 0; column < hori(); ++column) AddNumbers(DrawColumnNumbers(column, vert()));
}

void BingoPanelCtrl::MarkKeyCells(const Cells& nodes, KeyState state) {
  for (const Cell& node : nodes) node->keyNodeState = state;
}

// Both lists start out equal. A right daub erases its number from m_PanelDontUseNumbers alone, so
// m_PanelNumber stays the full card. Calls append, so a hook may build the card in several steps.
void BingoPanelCtrl::AddNumbers(const std::vector<int>& numbers) {
  m_PanelNumber.insert(m_PanelNumber.end(), numbers.begin(), numbers.end());
  m_PanelDontUseNumbers.insert(m_PanelDontUseNumbers.end(), numbers.begin(), numbers.end());
}

// A negative count becomes 0 here, whereas DoCreateLosingNumbers hands its -1 on unchanged. Both
// read the room's call list, so the room's instance must exist by the card's first frame.
void BingoPanelCtrl::DoCreateUseNumbers(int count, bool isFoceCount) {
  const std::vector<int>& calls = ReziBingoGameUICtrl::instance->systemCallNumber();
  AddNumbers(BingoPanelNumberCreater(this).CreateHaveBingoPanelNumbers(calls, std::max(count, 0), isFoceCount));
}

void BingoPanelCtrl::DoCreateLosingNumbers(int calledCount) {
  const std::vector<int>& calls = ReziBingoGameUICtrl::instance->systemCallNumber();
  AddNumbers(BingoPanelNumberCreater(this).CreateNoBingoPnaelNumbers(calls, calledCount));
}

void BingoPanelCtrl::OprationCenter() {
  if (const Cell centre = Centre()) onStartOpration(this, centre);
}

// A cell in WaitSelect still takes a tap, since IsSelected is true for Selected alone; the player
// can thus daub it before the power-up arrives.
void BingoPanelCtrl::OnClickGrid(int hori, int vert) {
  if (BingoDataMannager::gameState != GameState::Playing || panelState != BingoPanelState::Playing) return;
  const Cell node = m_Gird->GetNode(hori, vert);
  if (node && !node->IsSelected()) onSelectNumber(this, node, SelectType::Tap);
}

// The random choice skips waiting cells as well as daubed ones. A cell that is passed in is not
// tested, which is why AutoSelectBallByNumber checks it first.
void BingoPanelCtrl::AutoSelectNode(Cell node) {
  if (!node) node = RandomCell(GetNodesBySelectState(ItemState::UnSelected));
  if (node) onSelectNumber(this, node, SelectType::Auto);
}

void BingoPanelCtrl::AutoSelectBallByNumber(int number) {
  const Cell node = GetNodeByNumber(number);
  if (node && !node->IsSelected()) AutoSelectNode(node);
}

void BingoPanelCtrl::DoSelectRightNode(const Cell& node) {
  BingoGirdNode::DoNodeSelect(node, nodeOprationCtrl);
  RemoveDontUseNumber(node->number);
}

void BingoPanelCtrl::DoSelectErrorNode(const Cell& node) {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_daub_wrong);
  Tween::ShakeRotation(node->text->object(), {0, 0, 10}, 0.5f);
}

void BingoPanelCtrl::ShowNumberHitTip(int number) {
  const Cell node = GetNodeByNumber(number);
  if (panelState == BingoPanelState::Playing && node && !node->IsSelected()) node->ShowNumberTip(true, true);
}

void BingoPanelCtrl::ShowSeletMissNumber(const Cells& nodes) {
  for (const Cell& node : nodes) {
    node->ShowMissed(false);
    onShowMissNode(this, node);
  }
}

void BingoPanelCtrl::CheckBingoAndUpdateAllBingoCount() {
  m_BingoShape = getBingoShape(this);
  // An empty result leaves the earlier pattern count standing. Otherwise the new count replaces
  // the old one and is not added to it.
  if (!m_BingoShape.empty()) m_ShapeBingoCount = static_cast<int>(m_BingoShape.size());
  // With a total of 1 from one pattern, a daubed Bingo item makes the sum 2, which is reported;
  // counting again finds 2 against 2 and stops. Two patterns completed at once give a single
  // report that carries the new total.
  if (CountedBingos() <= m_BingoCount) return;
  UpdateBingoAllCount();
  onBingoCountChange(this, m_BingoCount);
  MessageManger::SendMessage(ProjectMessage::PlayeGetBingo);
}

void BingoPanelCtrl::AddBingoCount(int count, BingoSource type) {
  (type == BingoSource::Tool ? m_UseBingoToolCount : m_OtherBingoCount) += count;
}

// An index outside the cell list throws, because at() checks the range.
Cells BingoPanelCtrl::CellsAt(std::span<const int> indices) const {
  Cells found;
  for (const int index : indices) found.push_back(cells().at(index));
  return found;
}

Cells BingoPanelCtrl::CellsWhere(const std::function<bool(const BingoGirdNode&)>& test) const {
  Cells found;
  std::ranges::copy_if(cells(), std::back_inserter(found), [&](const Cell& node) { return test(*node); });
  return found;
}

// Null when the card lacks the number, so callers must test the result.
Cell BingoPanelCtrl::GetNodeByNumber(int number) const {
  const auto found = std::ranges::find_if(cells(), [=](const Cell& node) { return node->number == number; });
  return found == cells().end() ? nullptr : *found;
}

Cells BingoPanelCtrl::GetNodesByType(ItemType type) const {
  return CellsWhere([=](const BingoGirdNode& node) { return node.itemType == type; });
}

Cells BingoPanelCtrl::GetNodesBySelectState(ItemState state) const {
  return CellsWhere([=](const BingoGirdNode& node) { return node.itemState == state; });
}

Cells BingoPanelCtrl::GetSpecilGridNodes(ItemState state, ItemType type) const {
  return CellsWhere([=](const BingoGirdNode& node) { return node.itemState == state && node.itemType == type; });
}

Cells BingoPanelCtrl::GetHoriSelectStateNodes(int hori, ItemState state) const {
  return CellsWhere([=](const BingoGirdNode& node) { return node.hori == hori && node.itemState == state; });
}

Cells BingoPanelCtrl::GetVertSelectStateNodes(int vert, ItemState state) const {
  return CellsWhere([=](const BingoGirdNode& node) { return node.vert == vert && node.itemState == state; });
}

std::vector<int> BingoPanelCtrl::GetSelectNumber() const {
  return BingoGirdNode::BingoGridNodesToNumbers(GetNodesBySelectState(ItemState::Selected));
}

// A cell that waits for a power-up still counts as missed, since it is not Selected yet.
Cells BingoPanelCtrl::GetSelectMissNodes(const std::vector<int>& callNumbers) const {
  return CellsWhere(
      [&](const BingoGirdNode& node) { return !node.IsSelected() && CommonTools::Contains(callNumbers, node.number); });
}

Cells BingoPanelCtrl::GetNeighborNode(const Cell& node) const {
  if (!node) return {};
  Cells neighbours{m_Gird->GetNode(node->hori - 1, node->vert), m_Gird->GetNode(node->hori + 1, node->vert),
                   m_Gird->GetNode(node->hori, node->vert - 1), m_Gird->GetNode(node->hori, node->vert + 1)};
  std::erase_if(neighbours, [](const Cell& neighbour) { return !neighbour; });
  return neighbours;
}
