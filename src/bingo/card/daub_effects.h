#pragma once

#include "bingo/card/cell.h"

/// Carries out what a daub brings, by the item on the cell: the sound, the reward and the things that fly off.
/// A room has one, shared by its cards.
class BingoGirdNodeOprationCtrl : public Component {
 public:
  void PlayNodeSelelctSound(const Cell& node);
  void DoNodeSelectReward(const Cell& node);
  void ShowNodeSelectAnimation(const Cell& node);

  /// Announces a power-up whose effect is not seen at once.
  void ShowUseTip(ItemType type);
  /// Whether the item has an effect template of its own.
  static bool CheckHaveEffect(const Cell& node);
  void ShowEffect(const Cell& node, Action<> callback);
};
