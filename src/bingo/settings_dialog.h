#pragma once

#include "core/catalogues/screen_keys.h"
#include "ui/dialog.h"

/// One dialog with two faces: the settings, and the menu inside a room. Every change is stored at once.
class BingoSetUICtrl : public Dialog {
 public:
  enum Face { Settings = 1, RoomMenu = 2 };

  static void Show(int type, bool openBGMask);

  BingoSetUICtrl() : Dialog(UITypeDefine::GameSetUI) {}
  void ShowType(int type, bool openBGMask);

 private:
  void Awake() override;
  void Start() override;

  void InitOprations();
  void InitCallSpeed();
  void InitCountDown();
  /// Makes a row of buttons a choice of one.
  void InitChoice(const Ref<Object>& buttons, int chosen, Action<int> store);
  static void ShowButtons(const Ref<Object>& buttons, int index);
  static void OnOpretionsSelect(int index, bool isOn);

  static void OnClickExit();
  static void OnClickSpport();
  static void OnclickReturnLoaby();
  /// Logs out and goes back to the start screen, whichever way the switch was turned.
  void OnClickFacebookToggle(bool ison);
};
