/*
 * Runs a rising counter on a demonstration card, switches between its two tips, and plays a banner
 * forwards or backwards. The counter starts by itself when the card awakes, while the tips and the
 * banner wait for the operations that Describe registers. Card and banner share no state, so
 * whoever runs the operations has to keep them in step.
 */
#include "core/scheduler.h"
#include "data/player_global_data.h"
#include "rooms/classic/variants/plane_room.h"
#include "rooms/rules/demo_card.h"
#include "ui/animation/clip_playback.h"

/// The jackpot strip of the plane room's demonstration. Its counter is only a show, and is not stored.
class RulerClassJackpotPanelCtrl : public RulerBingoPanelCtrl {
 public:
  void Describe(Schema& schema) override {
    RulerBingoPanelCtrl::Describe(schema);
    schema.Operation("ShowJackPot", Bind(&RulerClassJackpotPanelCtrl::ShowJackPot))
        .Operation("HiddenJackpot", Bind(&RulerClassJackpotPanelCtrl::HiddenJackpot));
  }

  void ShowJackPot() { ShowTip(true); }
  void HiddenJackpot() { ShowTip(false); }

 private:
  void ChildAwake() override {
    constexpr float kTickTime = 0.1f;
    // Shows the starting amount at once, before the first tick. At 0.1 seconds a tick the amount
    // then grows by about ten a second.
    ShowCount();
    SchudleManger::instance().LoopSchudle(Bind(&RulerClassJackpotPanelCtrl::Tick), kTickTime);
  }
  // The base card daubs the centre when the script starts and restores it on a reset. With both
  // steps empty, the centre changes only if the script names it.
  void SelectCenter() override {}
  void ResetCenter() override {}

  bool Tick() {
    ++tempJackpot;
    ShowCount();
    return true;
  }

  void ShowCount() const { Get<Text>("Specil/Count")->text = PlayerGlobalData::GetMonoyString(tempJackpot); }

  void ShowTip(bool isComplete) const {
    // The two tips are set as opposites, so after a call exactly one of them is switched on.
    Child("JackpotTip/NoBingo")->SetActive(!isComplete);
    Child("JackpotTip/Bingo")->SetActive(isComplete);
  }

  int64_t tempJackpot = ClassBingoFeijiSpecilPanelCtrl::jackpotStartCount;
};

/// The strip's grid, which has no small tools.
class RulerClassBingo8GridCtrl : public RulerGirdCtrl {
  // InitGrid still calls this after making the cells and numbers. The cells keep the item type
  // None, so a daub ends before it reaches for a tool.
  void CreateSmallTools() override {}
};

/// Brings the jackpot's banner in over that demonstration, and takes it away.
class RulerClassBingo8ContentCtrl : public Component {
 public:
  void Describe(Schema& schema) override {
    schema.Operation("ShowJackpotBingo", Bind(&RulerClassBingo8ContentCtrl::ShowJackpotBingo))
        .Operation("HiddenJackpotBingo", Bind(&RulerClassBingo8ContentCtrl::HiddenJackpotBingo));
  }

  // Both directions use the same clip: forwards brings the banner in, backwards takes it out.
  void ShowJackpotBingo() { AnimationExtent::OrderPlay(jackpotEffect()); }
  void HiddenJackpotBingo() { AnimationExtent::ReserverPlay(jackpotEffect()); }

 private:
  Ref<Animation> jackpotEffect() const { return Get<Animation>("Content/JackpotEffect"); }
};

REGISTER_COMPONENT(RulerClassJackpotPanelCtrl);
REGISTER_COMPONENT(RulerClassBingo8GridCtrl);
REGISTER_COMPONENT(RulerClassBingo8ContentCtrl);
