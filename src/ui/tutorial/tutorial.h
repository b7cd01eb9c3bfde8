#pragma once

#include "core/catalogues/game_asset.h"
#include "engine/scene/schema.h"

/// Implemented by a screen's component that wants to hear when its tutorial steps start and end.
class ITouristGuide {
 public:
  virtual void StartGuide(int index) = 0;
  virtual void EndGuide(int index) = 0;

 protected:
  ~ITouristGuide() = default;
};

/// Remembers which tutorial steps the player has finished, and opens the screen of a step.
namespace TouristGuideManager {

inline constexpr int kDone = 1;
/// Once this step is done, every step counts as done.
inline constexpr int jumpTouristGuideIndex = 10000;

/// -1 for a step that has no state.
int GetTouristGuideState(int index);
void SetTouristGuideState(int index, int state);
/// Opens the step's screen unless the step is done. `host` is told about it if it is an `ITouristGuide`.
void TouristGuide(int index, const Ref<Component>& host = nullptr);

}  // namespace TouristGuideManager

/// Base of a step's screen.
class TouristGuideUICtrl : public Component {
 public:
  Ref<Component> touristGuideUI;
  /// The key under which it was opened.
  GameAsset myToutistUIAsset;
  int nowTouristGuideIndex = 0;

 protected:
  void TellHost(void (ITouristGuide::*news)(int), int index) const;
  void CloseScreen() const;
};

/// A step that plays itself in, waits for a tap or a time, and closes. Its clip shows it leaving.
class CoomTouristGuidUICtrl : public TouristGuideUICtrl {
 public:
  void Describe(Schema& schema) override { schema.Field("isAutoDestroy", isAutoDestroy).Field("dealyTime", dealyTime); }
  void OnClickButton();

  /// Whether it closes by itself, after `dealyTime` seconds.
  bool isAutoDestroy = false;
  float dealyTime = 3;

 private:
  void Start() override;
  void Leave(float seconds);
};
