#include "social/profile/head_picture_chooser.h"

#include "core/constants.h"
#include "data/player_global_data.h"
#include "device/sdk_manager.h"
#include "engine/widgets/button.h"
#include "net/replies.h"
#include "resources/web_client.h"
#include "social/profile/head_picture.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(PlayerHeadPicUICtrl);

namespace {
constexpr float kListDelay = 0.4f;
constexpr int kPickFromGallery = 2;
constexpr int kChangeHeadPicture = 2;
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
  for (int i = 0; i < _headPicList->ChildCount(); ++i) {
    _headPicList->ChildAt(i)->Get<Button>()->onClick += Bind([this, i] { OnClickHeadPic(i); });
  }
  _headPicList->SetActive(false);
  PopIn();
}

void PlayerHeadPicUICtrl::Start() {
  After(kListDelay, [this] {
    _headPicList->SetActive(true);
    _headPicList->anchoredPosition = Vec2{0};
  });
}

void PlayerHeadPicUICtrl::OnClickHeadPic(int index) {
  const std::string value = std::to_string(index + 1);
  Choose(value, HeadPicture::BuiltIn(value, this));
}

void PlayerHeadPicUICtrl::OnClickUpLoadButton() {
  const std::string path = ProjectContString::HeadPicDir() + _uploadName;
  const auto onLoaded = Bind([this](const SpriteRef& photo) {
    if (photo) Choose(HeadPicture::kPhoto, photo);
  });
  SDKManager::instance().TakePhoto(kPickFromGallery, path, [url = "file://" + path, onLoaded] {
    WWWResouceMannager::instance().RemoveCache(url);  // An earlier photo had the same file.
    WWWResouceMannager::instance().LoadSprite(url, onLoaded);
  });
}

void PlayerHeadPicUICtrl::Choose(const std::string& value, const SpriteRef& sprite) {
  if (IsClosing()) return;
  if (_saveData) {
    PlayerGlobalData::SetPlayerUseHeadPicIndex(value);
    value == HeadPicture::kPhoto ? SendChangeCustomPic(sprite) : SendChangeLocalheadPic();
  }
  _onSelectHeadPic(value, sprite);
  Dismiss();
}

void PlayerHeadPicUICtrl::SendChangeLocalheadPic() {
  if (!PlayerData::i().isLogin) return;
  SendToServer(BingoNetPrt::PlayerChangeBaseInfo,
               {{"ChangeType", kChangeHeadPicture}, {"Vlaue", PlayerGlobalData::playerUseHeadPicIndex()}});
}

void PlayerHeadPicUICtrl::SendChangeCustomPic(const SpriteRef& photo) {
  if (!photo || !PlayerData::i().isLogin) return;
  SendChangeLocalheadPic();
  WWWResouceMannager::instance().UpLoadFile(ProjectContString::cmd_UpLoadHeadPic, PlayerData::i().gameId,
                                            CompressPic(photo));
}

std::string PlayerHeadPicUICtrl::CompressPic(const SpriteRef& photo) { return photo->texture->EncodeJpeg(); }
