#pragma once

#include "lobby/rewards/reward_dialog.h"

/// Shows a level's puzzle picture when it has just been completed, with the diamonds that this earns.
class PlazzRewardUICtrl : public CollectDialog {
 public:
  PlazzRewardUICtrl() : CollectDialog(UITypeDefine::PlazzRewardUI, "Content/Reward", "Content/Collect") {}

  /// The popup grants nothing: that is for `callback`, which runs once it has closed.
  static void Show(int diamonCount, SpriteRef mapback, Action<> callback);

 private:
  void Awake() override;
  Action<> Pay(Reward) const override { return nullptr; }
};
