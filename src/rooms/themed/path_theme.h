#pragma once

#include "rooms/themed/themed_room.h"

/// Base of the cards that are won by a chain of daubed cells from the first line to the far one. A line is a row,
/// unless the card runs sideways.
class PathCard : public ThemedCard {
 public:
  /// The chain from its start to the far line; empty while there is none.
  virtual Cells FindChain() const;
  /// The lines that a chain has got across.
  GoalProgress Progress() const override;

 protected:
  using Steps = std::function<Cells(const Cell&)>;

  virtual bool Sideways() const { return false; }
  /// Where a chain may start.
  virtual Cells ChainStarts() const;
  /// Where a chain may go from a cell.
  virtual Cells ChainSteps(const Cell& node) const { return GetNeighborNodes(node); }

  int LineOf(const Cell& node) const { return Sideways() ? node->hori : node->vert; }
  /// To the sides and forward, never back.
  Cells GetNeighborNodes(const Cell& node) const;
  /// The shortest way over daubed cells from `start` to a line; empty when there is none.
  Cells GetPath(const Cell& start, int line) const;
  /// The farthest line that steps over daubed cells reach.
  int FarthestLine(const Cell& start, const Steps& steps) const;

  static constexpr int kFarLine = 4;

 private:
  void CreateUseNumbers() final;
  Cell CellAt(int line, int along) const {
    return Sideways() ? gird()->GetNode(line, along) : gird()->GetNode(along, line);
  }
  /// Keys a random chain, and returns how many called numbers to ask for.
  int CreateHaveBingoKeyNodes();
  /// Keys a zigzag wall that no chain can pass.
  void CreteNoBingoKeyNodes();
  /// The daubed cells that can be reached, nearest first, each with its `parent` set to the cell before it.
  static Cells Reach(const Cell& start, const Steps& steps);
};

/// Base of their rooms: the chain is the card's one pattern, and lights up when it is complete.
class PathRoom : public SpecilBingoGameCtrl {
 protected:
  Patterns GetBingoShape(const Card& panel) override;
  void SpecilBingoCountChange(const Card& panel, int count) override;
};

/// The sideways theme: from the first column to the last.
class LuoMiouBingoPanelCtrl : public PathCard {
  bool Sideways() const override { return true; }
};
class LuoMiOuBingoGameUICtrl : public PathRoom {};

/// The ice theme: from the bottom row to the top, and every daub breaks its cell's ice.
class SnowPrincessBingoPanelCtrl : public PathCard {};
class SnowPrincessBingo : public PathRoom {
  void DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;
  void OnFreeCentreLanded(const Card& panel, const Cell& node) override { ShowNodeSelectEffict(panel, node); }
  void ShowNodeSelectEffict(const Card& panel, const Cell& node);
};
