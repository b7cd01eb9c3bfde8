#pragma once

#include "bingo/results/summary.h"

/// The results screen of the classic levels. It lays the puzzle out as a grid, and leaves for the puzzle map when that
/// is complete. Level 9 pays the round's bingos by its pay table.
class ClassBingoSummrayUICtrl : public BingoSumaryCtrl {
 public:
  /// The number of columns that divides `total` and comes nearest to cells of that width; -1 when there is none nearby.
  static int GetWidthRealCount(int total, float cellWidth, Vec2 area);
  /// Notes the small level just played as passed, and marks what that opens.
  static void CheckHaveNewLevelOpen();
  /// The diamonds of a classic round's bingos. At level 9, whose bet row has a pay table, each card pays the bet times
  /// the rate for its bingos; another level with a table pays nothing for its bingos. The round's end owes them.
  static int CalculateGetDiamon();

 private:
  void ChildAwake() override;
  void InitMap() override;
  void DoMapCollectFish(Action<> callback) override;
  void OnclickClose() override;
  void OnclickLobby() override;

  /// Shows the notice of a newly opened level, which has its own ways on; without one it runs `next`.
  static void CheckHaveBigLevelOpen(Action<> next);
};
