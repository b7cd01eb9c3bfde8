/*
 * Keeps one overlay under the UI root, created on first use, with a cloud transition, a waiting
 * notice and an error box. Each part shows its object and leaves the rest to a delayed call.
 * Clouds and waiting notice compare a number captured at the start with the current one, so that
 * an outdated delay does not hide what is shown now. The error box instead moves through Hidden,
 * Shown and Closing, and takes a new message only when Hidden.
 */
#include "ui/overlay.h"

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "resources/resource_manager.h"
#include "ui/animation/clip_playback.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(TipUIManagerCtrl);

namespace {

constexpr float kCloseTime = 0.5f;

Ref<TipUIManagerCtrl> CreateUI() {
  const Ref<Object> overlay = ResourceManager::instance().LoadAsset<Object>(UITypeDefine::TipManagerUI);
  if (!overlay) throw std::runtime_error("the template " + UITypeDefine::TipManagerUI.abName + " is missing");
  overlay->SetParent(UIManager::UIRoot());
  return overlay->GetOrAdd<TipUIManagerCtrl>();
}

}  // namespace

TipUIManagerCtrl& TipUIManagerCtrl::instance() {
  if (!_instance) _instance = CreateUI();
  return *_instance;
}

void TipUIManagerCtrl::Awake() {
  _cloudEffect = Child("CloudEffect");
  _waitTip = Child("Wait");
  _errorTip = Child("ErrorTip");
  _errorTipContent = _errorTip->Child("Content");
  for (const char* button : {"Close", "Surre"}) {
    _errorTipContent->Get<Button>(button)->onClick += Bind(&TipUIManagerCtrl::OnClickErrorTipSure);
  }
}

void TipUIManagerCtrl::ShowCloudEffect(bool olderPlay, bool finishIsHidden, Action<> callback) {
  _cloudEffect->SetActive(true);
  const Ref<Animation> clouds = _cloudEffect->Get<Animation>();
  if (olderPlay) {
    AnimationExtent::OrderPlay(clouds);
  } else {
    AnimationExtent::ReserverPlay(clouds);
  }
  inCloud = true;
  // A newer run raises m_CloudRun, so the older delay leaves the clouds visible but still makes
  // its own callback. Without finishIsHidden, inCloud stays true until a later run hides them.
  After(clouds->Length(), [this, finishIsHidden, callback, run = ++m_CloudRun] {
    if (finishIsHidden && run == m_CloudRun) {
      _cloudEffect->SetActive(false);
      inCloud = false;
    }
    callback();
  });
}

void TipUIManagerCtrl::ShowWait(bool isShow, const std::string& tipText, Action<> outTimeCallback, float witeTime) {
  _waitTip->SetActive(isShow);
  if (!isShow) {
    // A pending timeout then finds a different number and neither hides the notice nor calls back.
    ++waiteTipid;
    return;
  }
  _waitTip->Get<Text>("Text")->text = tipText;
  After(witeTime, [this, outTimeCallback, shownAs = waiteTipid] {
    if (shownAs != waiteTipid) return;
    _waitTip->SetActive(false);
    outTimeCallback();
  });
}

void TipUIManagerCtrl::ShowErrorTip(const std::string& content, Action<> clickSureCallBack) {
  // A message that arrives while the box is shown or closing is dropped together with its
  // callback.
  if (m_BoxState != BoxState::Hidden) return;
  m_BoxState = BoxState::Shown;
  _clickSureCallBack = std::move(clickSureCallBack);
  _errorTip->SetActive(true);
  _errorTipContent->Get<Text>("Text")->text = content;
  AnimationExtent::OrderPlay(_errorTipContent->Get<Animation>());
}

void TipUIManagerCtrl::OnClickErrorTipSure() {
  // Both buttons lead here; a second click during the closing animation would otherwise schedule
  // the callback again.
  if (m_BoxState != BoxState::Shown) return;
  m_BoxState = BoxState::Closing;
  AnimationExtent::ReserverPlay(_errorTipContent->Get<Animation>());
  After(kCloseTime, [this] {
    // Confirming an error also takes down the waiting notice and cancels its timeout.
    ShowWait(false);
    m_BoxState = BoxState::Hidden;
    _errorTip->SetActive(false);
    // The box is already Hidden and the member is emptied before the call, so the callback can
    // show another error tip and the one it stores is kept.
    std::exchange(_clickSureCallBack, nullptr)();
  });
}
