#include "startup/new_version_prompt.h"

#include "engine/widgets/button.h"
#include "ui/animation/clip_playback.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(NewVersionApkTipUICtrl);

namespace {
constexpr float kCloseTime = 0.5f;
}

void NewVersionApkTipUICtrl::Show(bool isForceUpdate, Action<> onSure, Action<> onClose) {
  const auto fillIn = [=](Ref<NewVersionApkTipUICtrl> prompt) {
    prompt->isForeceUpdate = isForceUpdate;
    prompt->onSure = onSure;
    prompt->onClose = onClose;
    prompt->_content->Child("Close")->SetActive(!isForceUpdate);
  };
  UIManager::instance().OpenUI<NewVersionApkTipUICtrl>(UITypeDefine::NewVersionApkTipUi, fillIn);
}

void NewVersionApkTipUICtrl::Awake() {
  _content = Child("Content");
  _content->Get<Button>("Close")->onClick += Bind([this] { CloseUI(onClose); });
  _content->Get<Button>("Sure")->onClick += Bind([this] { CloseUI(onSure); });
  AnimationExtent::OrderPlay(_content->Get<Animation>());
}

void NewVersionApkTipUICtrl::CloseUI(Action<> callback) {
  if (isForeceUpdate) return callback();
  if (std::exchange(m_Closing, true)) return;
  AnimationExtent::ReserverPlay(_content->Get<Animation>());
  After(kCloseTime, [callback] {
    UIManager::instance().Close(UITypeDefine::NewVersionApkTipUi, true, true);
    callback();
  });
}
