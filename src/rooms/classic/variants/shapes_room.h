#pragma once

#include "rooms/classic/classic_room.h"

/// The room in which only the four V shapes and the four blocks count, and a card plays on until its fourth bingo.
class ClassBingo4vAnd4BlockGameUICtrl : public ClassBingoGameMainUICtrl {
  Patterns GetBingoShape(const Card& panel) override;
  void OnBingoCountChange(const Card& panel, int cout) override;
};

/// Its card, which is built to hold one to four shapes, or none.
class ClassBingo4vAnd4BlockPanleCtrl : public BingoPanelCtrl {
 public:
  static constexpr int kMostBingos = 4;

  /// The V shapes that it has completed, and then the blocks.
  Patterns CheckBingoShapes() const;
  void ShowBingoEffect();

 private:
  void CreateUseNumbers() override { targetBingoCount > 0 ? CreateHaveBingoNumbers() : CreateNoBingoNumbers(); }
  void CreateHaveBingoNumbers();
  void CreateNoBingoNumbers();
};

/// Shows the tips of that many bingos on a card of this room or of its demonstration.
void ShowBingoCountTips(const Ref<Object>& card, int count);
