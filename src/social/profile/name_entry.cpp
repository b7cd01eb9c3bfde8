/*
 * Asks for a new name and passes it to the caller once it fits. Every edit updates the warning and
 * the Ok button, and both that button and the field's own submit lead to OnClickSure. The callback
 * must store the name before it returns, because the report that follows reads it from
 * PlayerGlobalData.
 */
#include "social/profile/name_entry.h"

#include "data/player_global_data.h"
#include "engine/text/utf8.h"
#include "engine/widgets/button.h"
#include "social/friend_actions.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(PlayerInputNameUICtrl);

namespace {
constexpr float kScaleTime = PlayerGlobalData::openSecodeUiUseTime;
}  // namespace

void PlayerInputNameUICtrl::InputName(Action<const std::string&> callback) {
  UIManager::instance().OpenUI<PlayerInputNameUICtrl>(
      UITypeDefine::PlayerChangeNameUI,
      [callback](Ref<PlayerInputNameUICtrl> entry) { entry->_onChangeName = callback; });
}

PlayerInputNameUICtrl::PlayerInputNameUICtrl() : ZoomingPrompt(UITypeDefine::PlayerChangeNameUI, kScaleTime) {}

void PlayerInputNameUICtrl::Start() {
  _inputContent = Get<InputField>("Content/InputContent");
  _inputContent->onValueChanged += Bind(&PlayerInputNameUICtrl::OnEndEdit);
  _inputContent->onSubmit += Bind(&PlayerInputNameUICtrl::OnClickSure);
  OnClick("Content/Ok", Bind(&PlayerInputNameUICtrl::OnClickSure));
  DismissOn("Content/Close");
  ZoomIn(kScaleTime);
}

void PlayerInputNameUICtrl::OnEndEdit(const std::string& name) {
  // The length counts UTF-16 units, so most emoji count as two: with the default limit of 10, five
  // of them fit and a sixth is too long.
  const bool tooLong = Utf16Length(name) > nameMaxLenth;
  Child("Content/TipText")->SetActive(tooLong);
  Get<Text>("Content/TipText")->text = tooLong ? "Name is too long" : "";
  Get<Button>("Content/Ok")->interactable = !tooLong;
}

void PlayerInputNameUICtrl::OnClickSure() {
  const std::string name = _inputContent->Value();
  // The field's submit bypasses the disabled Ok button, so the length is tested again. An empty
  // name is ignored and the prompt stays open.
  if (IsClosing() || name.empty() || Utf16Length(name) > nameMaxLenth) return;
  _onChangeName(name);
  Dismiss();
  SendChangeName();
}

void PlayerInputNameUICtrl::SendChangeName() {
  FriendActions::ReportChange(FriendActions::Changed::Name, PlayerGlobalData::PlayerName());
}
