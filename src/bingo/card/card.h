#pragma once

#include <set>
#include <span>

#include "bingo/card/grid.h"
#include "bingo/card/number_builder.h"

/// `None` stands for "every card" in the room's queries.
enum class BingoPanelState { Init, Playing, Stop, GameOver, None };

/// Where a daub request comes from.
enum class SelectType {
  Tap = 0,
  /// Auto-daub, and the free centre of a card on another page.
  Auto = 1,
  PowerUp = 2,
  // The themed rooms' own.
  BubbleChain = 101,
  LineSweep = 102,
};

/// One bingo card: its grid, its numbers, the items on its cells and its bingo counts. It reports to the room, which
/// decides what a daub means. Each room's card derives from it.
class BingoPanelCtrl : public Component {
 public:
  /// What `AddBingoCount` adds to.
  enum class BingoSource { Tool, Other };

  // Daubing.

  /// Hands the centre cell to the room for the free daub.
  void OprationCenter();
  void GameStartAutoOpreation() { OprationCenter(); }
  void OnClickGrid(int hori, int vert);
  /// Without a cell, a random undaubed one.
  void AutoSelectNode(Cell node = nullptr);
  void AutoSelectBallByNumber(int number);
  /// The room's two answers to a daub request.
  void DoSelectRightNode(const Cell& node);
  void DoSelectErrorNode(const Cell& node);
  void RemoveDontUseNumber(int number) { std::erase(m_PanelDontUseNumbers, number); }
  /// True the first time it is asked about a cell. A cell can be daubed more than once, and what a room's rule makes
  /// of its daub happens once.
  bool TakeCell(const Cell& node) { return m_TakenCells.insert(node->index).second; }
  virtual void ShowNumberHitTip(int number);
  void ShowSeletMissNumber(const Cells& nodes);

  // Items and power-ups (card_items.cpp). Without a cell they choose one; false means that none was left.

  /// Places the free items of the round's start.
  virtual void PanelCreateSmallTools();
  void RealCreateSmallTools(ItemType type, bool isShowAnimation);
  bool UseTools(ItemType type, Cell node, bool isShowAnimation);
  bool UseAutoSelectTools(ItemType type, Cell node, bool isShowAnimation);
  void UseRocket(bool isShowAnimation, Action<> callback = nullptr);
  void UseRocketDoThing(Action<> callback = nullptr);

  // Bingos: from patterns, from daubed `Bingo` items, and from anything else, such as a rocket or a theme's goal.

  /// Counts again, and tells the room when the total has risen.
  void CheckBingoAndUpdateAllBingoCount();
  /// Takes effect at the next count.
  void AddBingoCount(int count, BingoSource type);
  /// Brings the total up to date without telling anybody.
  void UpdateBingoAllCount() { m_BingoCount = CountedBingos(); }
  int bingoCount() const { return m_BingoCount; }
  int useBingoToolsCount() const { return m_UseBingoToolCount; }
  const Patterns& bingoShape() const { return m_BingoShape; }

  // Queries. Lists are in cell order.

  int hori() const { return m_GirdHiroCount; }
  int vert() const { return m_GirdVertCount; }
  const Ref<BingoGrid>& gird() const { return m_Gird; }
  const Cells& cells() const { return m_Gird->allNewGirdNodes(); }
  Cells CellsAt(std::span<const int> indices) const;
  Cells CellsWhere(const std::function<bool(const BingoGirdNode&)>& test) const;
  Cell Centre() const { return m_Gird->GetNode(2, 2); }
  const std::vector<int>& panelNumber() const { return m_PanelNumber; }
  const std::vector<int>& panelDontUseNumbers() const { return m_PanelDontUseNumbers; }
  Cell GetNodeByNumber(int number) const;
  Cells GetNodesByType(ItemType type) const;
  Cells GetNodesBySelectState(ItemState state) const;
  Cells GetSpecilGridNodes(ItemState state, ItemType type) const;
  Cells GetHoriSelectStateNodes(int hori, ItemState state) const;
  Cells GetVertSelectStateNodes(int vert, ItemState state) const;
  std::vector<int> GetSelectNumber() const;
  /// The undaubed cells that hold one of these numbers.
  Cells GetSelectMissNodes(const std::vector<int>& callNumbers) const;
  /// Left, right, below and above, as far as they exist.
  Cells GetNeighborNode(const Cell& node) const;
  void ReBuildGrid() { m_Gird->ReInitGird(); }

  /// From 1, in the order of creation.
  int PanalId = 1;
  BingoPanelState panelState = BingoPanelState::None;
  /// 1 when it is built to win, 0 when it is built to lose. The room sets it before the card's first frame.
  int targetBingoCount = 0;
  /// Its closing effect has finished.
  bool panelThingIsOver = false;

  // Set by the room.
  Ref<BingoGirdNodeOprationCtrl> nodeOprationCtrl;
  Action<const Card&, const Cell&> onStartOpration;
  Action<const Card&, const Cell&, SelectType> onSelectNumber;
  Delegate<Patterns(const Card&)> getBingoShape;
  Action<const Card&, int> onBingoCountChange;
  Action<const Card&, const Cell&> onShowMissNode;

 protected:
  virtual void ChildAwake() {}
  /// The first frame runs `CreatePaneleGird`, makes the cells, runs `ChildInit` and `CreateUseNumbers`, puts the
  /// numbers on the cells and ends with `ChildStart`.
  virtual void CreatePaneleGird() { SetGridSize(5, 5); }
  virtual void ChildInit() {}
  /// Must give one number for each cell to `AddNumbers`. By default they are random, whatever the card's target.
  virtual void CreateUseNumbers();
  virtual void ChildStart() {}
  virtual void ChildDestroy() {}

  // For those hooks.
  void SetGridSize(int columns, int rows);
  static void MarkKeyCells(const Cells& nodes, KeyState state = KeyState::Key);
  void AddNumbers(const std::vector<int>& numbers);
  /// Adds numbers that are called on the key cells; `count` is how many those are. See `BingoPanelNumberCreater`.
  void DoCreateUseNumbers(int count, bool isFoceCount = false);
  /// Adds numbers that are not called on the key cells.
  void DoCreateLosingNumbers(int calledCount = -1);

 private:
  void Awake() final;
  void Start() final;
  void OnDestroy() final { ChildDestroy(); }
  void SetNodesPanel();
  int CountedBingos() const { return m_UseBingoToolCount + m_ShapeBingoCount + m_OtherBingoCount; }

  Ref<BingoGrid> m_Gird;
  int m_GirdHiroCount = 5;
  int m_GirdVertCount = 5;
  std::vector<int> m_PanelNumber;
  std::vector<int> m_PanelDontUseNumbers;
  Patterns m_BingoShape;
  int m_BingoCount = 0;
  int m_UseBingoToolCount = 0;
  int m_ShapeBingoCount = 0;
  int m_OtherBingoCount = 0;
  std::set<int> m_TakenCells;
};

/// One of the cells at random; empty when there are none.
Cell RandomCell(const Cells& nodes);
