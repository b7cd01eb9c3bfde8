#pragma once

#include "core/catalogues/game_play_type.h"
#include "core/catalogues/screen_keys.h"
#include "ui/dialog.h"

/// Tells the player, after a round's results, of the rooms that level-ups have unlocked, and offers the way to them.
class TipHaveBigLevelOpenUICtrl : public Dialog {
 public:
  /// What the caller is told.
  enum Outcome { WentToLobby = 1, Resumed = 2, NothingNew = 100 };

  TipHaveBigLevelOpenUICtrl() : Dialog(UITypeDefine::HaveBigLevelOpenTipUI) {}

  /// Shows the notice if a level-up has left a mark, and clears the marks.
  static void CheckHaveOpenBigLevel(Action<int> callback);
  /// `None` unless exactly one room is announced.
  GamePlayType OpenLevelType() const { return _openItems.size() == 1 ? _openItems[0].type : GamePlayType::None; }

 private:
  struct LevelOpenItem {
    GamePlayType type;
    int openLevel;
  };

  void Start() override;
  void ShowIcon(const LevelOpenItem& item);
  void GoToLobby() const;
  void Resume();

  Action<int> _callback;
  std::vector<LevelOpenItem> _openItems;
};
