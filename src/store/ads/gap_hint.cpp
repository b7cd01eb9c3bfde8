/*
 * Opens the notice with two actions, and lets its clip run the first near the end and the second
 * at the end, when the notice closes.
 */
#include "store/ads/gap_hint.h"

#include "engine/scene/schema.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(GapHintUI);

void GapHintUI::ShowRestAdsUICtrl(Action<> onWillOverShow, Action<> onOverShow) {
  UIManager::instance().OpenUI<GapHintUI>(UITypeDefine::GapHintUI, [onWillOverShow, onOverShow](Ref<GapHintUI> hint) {
    hint->onWillOverShow = onWillOverShow;
    hint->onOverShow = onOverShow;
  });
}

void GapHintUI::Describe(Schema& schema) {
  // The clip reaches these methods by their names, so the names here must match those it uses.
  schema.Operation("OnAnimWillEnd", Bind(&GapHintUI::OnAnimWillEnd))
      .Operation("OnAnimEnd", Bind(&GapHintUI::OnAnimEnd));
}

void GapHintUI::OnAnimEnd() {
  // The action is held by this component, so it runs before the close.
  onOverShow();
  UIManager::instance().Close(UITypeDefine::GapHintUI);
}
