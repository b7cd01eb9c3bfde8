/*
 * Hands the caller's two callbacks to the prompt once the UI manager opens it, and runs one of
 * them when its button is pressed.
 */
#include "startup/new_version_prompt.h"

#include "engine/scene/schema.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(NewVersionApkTipUICtrl);

NewVersionApkTipUICtrl::NewVersionApkTipUICtrl() : Dialog(UITypeDefine::NewVersionApkTipUi) {}

void NewVersionApkTipUICtrl::Show(bool isForceUpdate, Action<> onSure, Action<> onClose) {
  // Captures copies, so the callbacks remain valid even if the prompt is filled in after Show has
  // returned.
  const auto fillIn = [=](Ref<NewVersionApkTipUICtrl> prompt) {
    prompt->isForeceUpdate = isForceUpdate;
    prompt->onSure = onSure;
    prompt->onClose = onClose;
    prompt->Child("Content/Close")->SetActive(!isForceUpdate);
  };
  UIManager::instance().OpenUI<NewVersionApkTipUICtrl>(UITypeDefine::NewVersionApkTipUi, fillIn);
}

void NewVersionApkTipUICtrl::Awake() {
  OnClick("Content/Close", Bind([this] { CloseUI(onClose); }));
  OnClick("Content/Sure", Bind([this] { CloseUI(onSure); }));
  PopIn();
}

// A forced prompt stays on screen while its callback runs.
void NewVersionApkTipUICtrl::CloseUI(Action<> callback) { isForeceUpdate ? callback() : Dismiss(callback); }
