/*
 * Offers built-in head pictures and a gallery photo, and hands the chosen value and sprite to the
 * caller. Both ways end in Choose: a tap on a built-in picture reaches it directly, a photo only
 * after the device layer has called back and the file has been loaded. When the choice is to be
 * saved, Choose stores the value before reporting it, because the report reads the stored value
 * back.
 */
#include "social/profile/head_picture_chooser.h"

#include "core/catalogues/constants.h"
#include "data/player_global_data.h"
#include "device/sdk_manager.h"
#include "resources/web_client.h"
#include "social/friend_actions.h"
#include "social/profile/head_picture.h"
#include "ui/choices.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(PlayerHeadPicUICtrl);

namespace {
constexpr int kPickFromGallery = 2;
}  // namespace

void PlayerHeadPicUICtrl::SelectHeadPic(Callback callback, bool isSaveData, const std::string& uploadFileName) {
  UIManager::instance().OpenUI<PlayerHeadPicUICtrl>(
      UITypeDefine::PlayerHeadPicUI, [=](Ref<PlayerHeadPicUICtrl> chooser) {
        chooser->_onSelectHeadPic = callback;
        chooser->_saveData = isSaveData;
        chooser->_uploadName = uploadFileName.empty() ? ProjectContString::headPicTempImageName : uploadFileName;
      });
}

void PlayerHeadPicUICtrl::Awake() {
  OnClick("Content/UpLoad", Bind(&PlayerHeadPicUICtrl::OnClickUpLoadButton));
  DismissOn("Content/CloseButton");
  _headPicList = Child("Content/HeadPicList/Viewport/Content");
  OnButtonChosen(_headPicList, Bind(&PlayerHeadPicUICtrl::OnClickHeadPic));
  PopInBefore(_headPicList);
}

void PlayerHeadPicUICtrl::OnClickHeadPic(int index) {
  // Picture numbers run one ahead of the list index: index 0 gives "1" and index 4 gives "5".
  const std::string value = std::to_string(index + 1);
  Choose(value, HeadPicture::BuiltIn(value, this));
}

void PlayerHeadPicUICtrl::OnClickUpLoadButton() {
  const std::string path = ProjectContString::HeadPicDir() + _uploadName;
  // A photo that did not load chooses nothing and leaves the dialog open for another pick.
  const auto onLoaded = Bind([this](const SpriteRef& photo) {
    if (photo) Choose(HeadPicture::kPhoto, photo);
  });
  SDKManager::instance().TakePhoto(kPickFromGallery, path, [url = "file://" + path, onLoaded] {
    WWWResouceMannager::instance().RemoveCache(url);  // An earlier photo had the same file.
    WWWResouceMannager::instance().LoadSprite(url, onLoaded);
  });
}

void PlayerHeadPicUICtrl::Choose(const std::string& value, const SpriteRef& sprite) {
  // A photo can finish loading while the dialog is already closing; it is then dropped, neither
  // stored nor passed on.
  if (IsClosing()) return;
  if (_saveData) {
    PlayerGlobalData::SetPlayerUseHeadPicIndex(value);
    // A photo needs both the value "-1" and the image sent, a built-in picture only its number.
    value == HeadPicture::kPhoto ? SendChangeCustomPic(sprite) : SendChangeLocalheadPic();
  }
  _onSelectHeadPic(value, sprite);
  Dismiss();
}

void PlayerHeadPicUICtrl::SendChangeLocalheadPic() {
  FriendActions::ReportChange(FriendActions::Changed::HeadPicture, PlayerGlobalData::playerUseHeadPicIndex());
}

void PlayerHeadPicUICtrl::SendChangeCustomPic(const SpriteRef& photo) {
  // Without a login neither the value nor the image is sent, while the value that Choose stored
  // stays in place.
  if (!photo || !PlayerData::i().isLogin) return;
  SendChangeLocalheadPic();
  WWWResouceMannager::instance().UpLoadFile(ProjectContString::cmd_UpLoadHeadPic, PlayerData::i().gameId,
                                            CompressPic(photo));
}

std::string PlayerHeadPicUICtrl::CompressPic(const SpriteRef& photo) { return photo->texture->EncodeJpeg(); }
