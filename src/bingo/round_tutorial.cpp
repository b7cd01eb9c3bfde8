/*
 * Each click on the arrow's button ends a step and hides the screen, until ContiuneTouristGuide
 * brings it back with the markers moved to the next place. The click on the last step closes it
 * instead.
 */
#include "bingo/round_tutorial.h"

#include "engine/widgets/button.h"
#include "ui/animation/clip_playback.h"

REGISTER_COMPONENT(ZevaGameTouristGuideUICtrl);

void ZevaGameTouristGuideUICtrl::Describe(Schema& schema) {
  schema.Operation("ShowArrowAndButton", Bind(&ZevaGameTouristGuideUICtrl::ShowArrowAndButton));
  schema.Operation("ContiuneTouristGuide", Bind(&ZevaGameTouristGuideUICtrl::ContiuneTouristGuide));
}

void ZevaGameTouristGuideUICtrl::Start() {
  instance = this;
  Get<Button>("Arrow/Button")->onClick += Bind(&ZevaGameTouristGuideUICtrl::OnClickTouristGuideButton);
  TellHost(&ITouristGuide::StartGuide, nowTouristGuideIndex);
  Child("Arrow")->SetActive(false);
  Child("Hight")->SetActive(false);
  AnimationExtent::ReserverPlay(Get<Animation>("ShowText"));
}

void ZevaGameTouristGuideUICtrl::ShowArrowAndButton() {
  Child("Hight")->SetActive(true);
  Child("Arrow")->SetActive(true);
}

void ZevaGameTouristGuideUICtrl::ContiuneTouristGuide() {
  SetActive(true);
  Child("ShowText")->SetActive(false);
  if (++_nowTouristGuideIdex > kLastStep) return;
  // The index has already been raised, so the first call goes to step 4 and takes child 1; step 6
  // takes child 3.
  const Vec3 place = Child("PosList")->ChildAt(_nowTouristGuideIdex - kFirstStep)->Position();
  Child("Arrow")->SetPosition(place);
  Child("Hight")->SetPosition(place);
}

void ZevaGameTouristGuideUICtrl::OnClickTouristGuideButton() {
  const int step = _nowTouristGuideIdex;
  TellHost(&ITouristGuide::EndGuide, step);
  if (step == kFirstStep) {
    AnimationExtent::OrderPlay(Get<Animation>("ShowText"));
    After(0.5f, [this] { SetActive(false); });
  } else if (step == kLastStep) {
    CloseScreen();
    // The whole tour is recorded under its first step, and only here, so leaving midway records
    // nothing.
    TouristGuideManager::SetTouristGuideState(kFirstStep, TouristGuideManager::kDone);
  } else {
    SetActive(false);
  }
}
