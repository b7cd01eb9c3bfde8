#pragma once

#include "bingo/bet_screen.h"

/// The bet screen of the classic levels, and the base of those that a level brings itself.
class ClassBingoYazhuUiCtrl : public BingoYaZhuaCtrl {
 public:
  static inline Ref<ClassBingoYazhuUiCtrl> instance;

 protected:
  void ChildAwake() override;
  void ChildStart() override;
  void OpenLevel() override;
  virtual void OnClickClose();

  /// Opens the room, and closes this screen once the room has faded in.
  void EnterRoom();
  /// Plays the content's clip backward and then closes this screen.
  void PopOut();

 private:
  void CheckOpenRuler();
  void OnClickTipButton();
  void CloseScreen();
};
