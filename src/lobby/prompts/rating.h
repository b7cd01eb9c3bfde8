#pragma once

#include "core/catalogues/screen_keys.h"
#include "ui/zooming_prompt.h"

/// The values of `PlayerGlobalData::gameRateState`. Any answer ends the asking.
namespace RateState {
enum { Unanswered, Rated, Refused, Later };
}

/// Base of the prompts that ask for a rating in the store.
class RatingPrompt : public ZoomingPrompt {
 public:
  RatingPrompt() : ZoomingPrompt(UITypeDefine::GameRateUI) {}

 protected:
  void Start() override;
  /// Stores a `RateState` and closes.
  void Answer(int state);
};

/// Sends the player to the store page, and pays coins when they come back.
class RateGameUI2Ctrl : public RatingPrompt {
 public:
  void Describe(Schema& schema) override;

 private:
  void Start() override;
  void OnApplicationFocus(bool focused) override;

  int m_RateGetCoin = 1000;
};

/// The alternative with five stars: only a good rating leads on to the store page.
class RateGameUICtrl : public RatingPrompt {
  void Awake() override;
  void ChooseStars(int count);
  void Submit();
  void PutOff();

  Ref<Object> m_StartList;
  int m_CurrentStartCount = 0;
};
