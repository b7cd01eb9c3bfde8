#pragma once

#include "core/catalogues/screen_keys.h"
#include "rooms/rules/demo_cell.h"
#include "ui/dialog.h"

/// What the rules ("Ruler") screens share: they show the current level's demonstration and lend it a pointing hand.
class RulesScreen : public Dialog {
 public:
  /// The rules screen created last.
  static inline Ref<RulesScreen> instance;

  /// The callback runs when the hand goes, half a second later.
  void ShowClickNodeHand(Vec3 position, Action<> callback = nullptr);
  void ShowClickNodeHand(const DemoCell& node, Action<> callback = nullptr);
  virtual void CloseUI() { Dismiss(); }

 protected:
  using Dialog::Dialog;
  void Awake() override;

  Ref<Object> _content;

 private:
  void PopOut(float seconds) const override;
  void InitRulerContent();
};

/// The rules screen with the level's payouts, and the base of a level's own.
class BingoRulerUICtrl : public RulesScreen {
 public:
  explicit BingoRulerUICtrl(GameAsset key = UITypeDefine::BingoRuluerUI) : RulesScreen(std::move(key)) {}

 private:
  void Awake() override;
};

/// The plain rules popup of the classic levels.
class BingoRulerUICtrl_New : public RulesScreen {
 public:
  BingoRulerUICtrl_New() : RulesScreen(UITypeDefine::BingoRuluerUI_new) {}
};

/// The four-V-and-four-blocks level's own rules screen. It has no key, so it closes by destroying itself.
class ClassBingo4vAnd4BlockRulerUICtrl : public BingoRulerUICtrl {
 public:
  ClassBingo4vAnd4BlockRulerUICtrl() : BingoRulerUICtrl(GameAsset{}) {}
};
