#pragma once

#include "core/catalogues/screen_keys.h"
#include "engine/draw/sprite.h"
#include "ui/dialog.h"

/// Lets the player pick a built-in head picture or a photo.
class PlayerHeadPicUICtrl : public Dialog {
 public:
  /// Takes the head picture's value and its sprite.
  using Callback = Action<const std::string&, const SpriteRef&>;

  /// With `isSaveData` the choice is stored and reported as the player's own. A photo goes into the player's photo
  /// folder under `uploadFileName`, by default as their own photo.
  static void SelectHeadPic(Callback callback, bool isSaveData = true, const std::string& uploadFileName = "");

  PlayerHeadPicUICtrl() : Dialog(UITypeDefine::PlayerHeadPicUI) {}

 private:
  void Awake() override;
  void OnClickHeadPic(int index);
  void OnClickUpLoadButton();
  void Choose(const std::string& value, const SpriteRef& sprite);

  static void SendChangeLocalheadPic();
  static void SendChangeCustomPic(const SpriteRef& photo);
  static std::string CompressPic(const SpriteRef& photo);

  Ref<Object> _headPicList;
  bool _saveData = true;
  std::string _uploadName;
  Callback _onSelectHeadPic;
};
