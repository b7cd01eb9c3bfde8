/*
 * Fills the popup with one diamond line, the caller's picture and callback, and keeps the map
 * backdrop pulsing.
 */
#include "lobby/rewards/puzzle_reward.h"

#include "ui/animation/color_animation.h"

REGISTER_COMPONENT(PlazzRewardUICtrl);

void PlazzRewardUICtrl::Show(int diamonCount, SpriteRef mapback, Action<> callback) {
  // Captures by copy, since the fill may run after an earlier popup closes, when `Show` has long
  // returned.
  OpenInTurn<PlazzRewardUICtrl>(UITypeDefine::PlazzRewardUI, [=](PlazzRewardUICtrl& popup) {
    popup.Offer({{ItemType::Diamond, diamonCount}}, "+ ");
    popup.callback = callback;
    popup.Get<Image>("Content/Background/MapImage")->sprite = mapback;
  });
}

void PlazzRewardUICtrl::Awake() {
  constexpr float kPulseTime = 2;
  CollectDialog::Awake();
  PopIn();
  ColorAnimation::ColorTo(Child("Content/Background/MapBack"), {1, 1, 1, 0.1f}, kPulseTime,
                          ColorAnimation::LoopType::PingPong);
}
