/*
 * Plays a tap on the sun: the hand points at it, a flying sun travels to the card, and the landed
 * sun gives way to a bomb or a bingo. RulerClassSunGameUICtrl keeps the timing and chooses the
 * outcome from its count of taps; RulerClassSunPanleCtrl only shows that outcome. HiddenBingoEffct
 * has to run between two taps, because it restores the opacities that the next landing starts
 * from.
 */
#include "engine/widgets/graphic.h"
#include "rooms/classic/pieces/sun_effects.h"
#include "rooms/rules/rules_screens.h"
#include "ui/animation/show_clip.h"

/// The part of a demonstration card on which the sun lands.
class RulerClassSunPanleCtrl : public Component {
 public:
  void Describe(Schema& schema) override {
    schema.Operation("HiddenBingoEffct", Bind(&RulerClassSunPanleCtrl::HiddenBingoEffct));
  }

  void DoSunSelectThing(bool haveBingo) {
    ShowAndPlay(_sun);
    After(SunEffects::kSuspenseTime, [this, haveBingo] {
      SunEffects::FadeOut(_sun);
      // The bomb fades in while the sun fades out, whereas the bingo effect waits until the sun's
      // fade is over.
      if (!haveBingo) return SunEffects::FadeIn(_bomb);
      After(SunEffects::kFadeTime, [this] { ShowAndPlay(Child("BingoEffect")); });
    });
  }

  virtual void HiddenBingoEffct() {
    for (const Ref<Object>& effect : {Child("BingoEffect"), _bomb, _sun}) RewindAndHide(effect);
    // DoSunSelectThing shows the sun without setting its opacity, so it must be opaque again here.
    // The bomb goes back to clear, ready to be faded in.
    _sun->Get<CanvasGroup>()->alpha = 1;
    _bomb->Get<CanvasGroup>()->alpha = 0;
  }

 private:
  void Start() override {
    _sun = Child("SunEffect/Sun");
    _bomb = Child("SunEffect/Bomb");
  }

  Ref<Object> _sun;
  Ref<Object> _bomb;
};

/// Demonstrates the sun room: the hand taps the sun, which brings a bomb and a bingo by turns.
class RulerClassSunGameUICtrl : public Component {
 public:
  void Describe(Schema& schema) override {
    schema.Field("_sun", _sun).Field("_sunFlyObj", _sunFlyObj).Field("_panelCtrl", _panelCtrl);
    schema.Operation("DoClickSun", Bind([this] { DoClickSun(); }))
        .Operation("ShowSun", Bind(&RulerClassSunGameUICtrl::ShowSun))
        .Operation("HiddenSun", Bind(&RulerClassSunGameUICtrl::HiddenSun));
  }

  // The count goes up before the test: the first tap gives 1, which is odd, and brings the bomb;
  // the second gives 2 and brings the bingo.
  RoutineHandle DoClickSun() { return StartRoutine(TapSun(++m_Taps % 2 == 0)); }
  void ShowSun() { ShowAndPlay(_sun); }
  void HiddenSun() { RewindAndHide(_sun); }

 private:
  void Start() override { ShowSun(); }

  Routine TapSun(bool haveBingo) {
    constexpr float kLeadTime = 2, kHandTime = 0.5f, kLandingTime = 0.1f, kOutcomeTime = 4;
    co_await Seconds(kLeadTime);
    // Without a rules screen the tap goes on, only without a hand.
    if (BingoRulerUICtrl::instance) BingoRulerUICtrl::instance->ShowClickNodeHand(_sun->Position());
    co_await Seconds(kHandTime);
    SunEffects::Launch(_sunFlyObj, _sun->Position());
    HiddenSun();
    SunEffects::FlyTo(_sunFlyObj, _panelCtrl->object()->Position());
    // Waits a tenth of a second longer than the flight, so the flying sun is switched off only
    // after its arrival, just before the card shows its own.
    co_await Seconds(SunEffects::kFlightTime + kLandingTime);
    _sunFlyObj->SetActive(false);
    _panelCtrl->DoSunSelectThing(haveBingo);
    // Keeps the routine, and with it the handle from DoClickSun, running for four more seconds
    // while the outcome plays.
    co_await Seconds(kOutcomeTime);
  }

  Ref<Object> _sun;
  Ref<Object> _sunFlyObj;
  Ref<RulerClassSunPanleCtrl> _panelCtrl;
  int m_Taps = 0;
};

REGISTER_COMPONENT(RulerClassSunPanleCtrl);
REGISTER_COMPONENT(RulerClassSunGameUICtrl);
