/*
 * Keeps tutorial progress as one JSON text in the account data and runs the screens of the steps.
 * A request for a step that is not done opens its screen and hands it the host, the key and the
 * index. The screen then tells the host of its start, saves the step as done when it is left, and
 * after a delay tells the host of the end and closes.
 */
#include "ui/tutorial/tutorial.h"

#include "core/json.h"
#include "data/account_data.h"
#include "engine/widgets/button.h"
#include "ui/animation/clip_playback.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(CoomTouristGuidUICtrl);

namespace {

constexpr char kStoreKey[] = "touritstGuideData";

Json LoadSteps() { return JsonExtensions::DecodeJson(AccountDataManager::GetString(kStoreKey)); }

}  // namespace

int TouristGuideManager::GetTouristGuideState(int index) {
  const Json steps = LoadSteps();
  const auto stateOf = [&](int step) { return JsonExtensions::GetInt(steps, std::to_string(step)); };
  return stateOf(jumpTouristGuideIndex) == kDone ? kDone : stateOf(index);
}

void TouristGuideManager::SetTouristGuideState(int index, int state) {
  // Reads the whole record, changes one step and writes it all back, so the other steps keep their
  // states.
  AccountDataManager::SetString(kStoreKey, LoadSteps().Set(std::to_string(index), state).Dump());
}

void TouristGuideManager::TouristGuide(int index, const Ref<Component>& host) {
  if (GetTouristGuideState(index) == kDone) return;
  const GameAsset key{"touriGuide", "Prefabs/ZarodUduda/TouristGuide/" + std::to_string(index)};
  UIManager::instance().OpenUI<TouristGuideUICtrl>(key, [=](const Ref<TouristGuideUICtrl>& step) {
    // `Start` reads these fields, so they must be filled before it runs.
    step->myToutistUIAsset = key;
    step->touristGuideUI = host;
    step->nowTouristGuideIndex = index;
  });
}

void TouristGuideUICtrl::TellHost(void (ITouristGuide::*news)(int), int index) const {
  // The cast gives null for an absent host and for one that does not implement the interface; both
  // are skipped.
  if (auto* host = dynamic_cast<ITouristGuide*>(touristGuideUI.Get())) (host->*news)(index);
}

void TouristGuideUICtrl::CloseScreen() const { UIManager::instance().Close(myToutistUIAsset, true, true); }

void CoomTouristGuidUICtrl::Start() {
  TellHost(&ITouristGuide::StartGuide, nowTouristGuideIndex);
  const Ref<Animation> animation = TryGet<Animation>();
  AnimationExtent::ReserverPlay(animation);
  for (const Ref<Button>& button : object()->GetAllInChildren<Button>()) {
    button->onClick += Bind(&CoomTouristGuidUICtrl::OnClickButton);
  }
  if (isAutoDestroy) After(dealyTime, [this, animation] { Leave(animation ? animation->Length() : 0); });
}

void CoomTouristGuidUICtrl::OnClickButton() { Leave(TryGet<Animation>() ? 0.5f : 0); }

void CoomTouristGuidUICtrl::Leave(float seconds) {
  // Saved before the delay, so the step counts as done even if the screen is gone before its clip
  // ends.
  TouristGuideManager::SetTouristGuideState(nowTouristGuideIndex, TouristGuideManager::kDone);
  AnimationExtent::OrderPlay(TryGet<Animation>());
  // Of several such steps only the first runs, since it closes the screen.
  After(seconds, [this] {
    TellHost(&ITouristGuide::EndGuide, nowTouristGuideIndex);
    CloseScreen();
  });
}
