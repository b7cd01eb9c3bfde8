/*
 * Offers a tappable sun that ends one card early with the result planned for it. A tap sends the
 * flying copy to the open card with the most daubs, which closes itself, waits in suspense and
 * then shows a bingo or a bomb. The card reports its end by message and then calls back to the
 * room, which brings the sun back after a pause if the game still runs. The sun is also hidden
 * when the round ends.
 */
#include "rooms/classic/variants/sun_room.h"

#include "bingo/data/round_data.h"
#include "core/message_bus.h"
#include "engine/widgets/button.h"
#include "rooms/classic/pieces/sun_effects.h"
#include "ui/animation/show_clip.h"

REGISTER_COMPONENT(ClassBingoSunGameUICtrl);
REGISTER_COMPONENT(ClassBingoSunPanleCtrl);

void ClassBingoSunGameUICtrl::ChildAwake() {
  ClassBingo13WayBingGameUICtrl::ChildAwake();
  _sun = Child("Specil/Sun/Sun");
  _sunFlyObj = Child("Specil/Sun/SunFly");
  _sun->Get<Button>()->onClick += Bind(&ClassBingoSunGameUICtrl::OnClickSunButton);
}

void ClassBingoSunGameUICtrl::GameStart() {
  ClassBingo13WayBingGameUICtrl::GameStart();
  ShowSun();
}

void ClassBingoSunGameUICtrl::DoGameOver(bool showMissed) {
  ClassBingo13WayBingGameUICtrl::DoGameOver(showMissed);
  HiddenSun();
}

void ClassBingoSunGameUICtrl::OnChangeNumber(int number) {
  constexpr size_t kSunsetBall = 24;
  ClassBingo13WayBingGameUICtrl::OnChangeNumber(number);
  // Equality makes this act on the 24th ball alone, not on each later one.
  if (showedNumbers().size() == kSunsetBall) HiddenSun();
}

void ClassBingoSunGameUICtrl::ShowClassBingoEffect(const Card& panel, Action<> callback) {
  // A card that the bomb ended has no bingo to celebrate, so it is marked as finished and the
  // callback runs without delay.
  if (panel->bingoCount() > 0) return ClassBingo13WayBingGameUICtrl::ShowClassBingoEffect(panel, callback);
  panel->panelThingIsOver = true;
  callback();
}

void ClassBingoSunGameUICtrl::ShowSun() { ShowAndPlay(_sun); }

void ClassBingoSunGameUICtrl::HiddenSun() { RewindAndHide(_sun); }

void ClassBingoSunGameUICtrl::OnClickSunButton() {
  SunEffects::Launch(_sunFlyObj, _sun->Position());
  // Hiding the sun takes its button away until the card is settled, so that one flight at a time
  // uses the flying copy.
  HiddenSun();
  const Card target = GetPanelByMaxSelectNnmberCount();
  if (!target) return;
  SunEffects::FlyTo(_sunFlyObj, target->object()->Position());
  After(SunEffects::kFlightTime, [this, target] {
    _sunFlyObj->SetActive(false);
    // A card that has won during the flight keeps that one bingo.
    if (target->panelState == BingoPanelState::GameOver) return OnCardSettled();
    target.As<ClassBingoSunPanleCtrl>()->DoSunSelectThing(Bind(&ClassBingoSunGameUICtrl::OnCardSettled));
  });
}

void ClassBingoSunGameUICtrl::OnCardSettled() {
  constexpr float kPause = 0.5f;
  After(kPause, [this] {
    // Checked after the pause, because the round may end during that half second.
    if (BingoDataMannager::gameState != GameState::GameOver) ShowSun();
  });
}

Card ClassBingoSunGameUICtrl::GetPanelByMaxSelectNnmberCount() const {
  // A copy, since the ended cards are erased from it and the room's own list must stay whole.
  std::vector<Card> open = m_Panels;
  std::erase_if(open, [](const Card& card) { return card->panelState == BingoPanelState::GameOver; });
  const auto fullest =
      std::ranges::max_element(open, {}, [](const Card& card) { return card->GetSelectNumber().size(); });
  return fullest == open.end() ? nullptr : *fullest;
}

void ClassBingoSunPanleCtrl::ChildAwake() {
  _sun = Child("SunEffect/Sun");
  _bomb = Child("SunEffect/Bomb");
}

void ClassBingoSunPanleCtrl::DoSunSelectThing(Action<> callback) {
  // Closed before the suspense starts, so the search for the fullest card passes over it from now
  // on.
  panelState = BingoPanelState::GameOver;
  ShowAndPlay(_sun);
  // The message goes out before the callback, so the card's end is announced before the room
  // starts its pause. The captured reference lets the report name this card later.
  const Action<> report = [card = Ref<Component>(this), callback] {
    MessageManger::SendMessage(ProjectMessage::PanelGameOver, card);
    callback();
  };
  After(SunEffects::kSuspenseTime, [this, report] { targetBingoCount > 0 ? ShowWin(report) : ShowBomb(report); });
}

void ClassBingoSunPanleCtrl::ShowWin(const Action<>& report) {
  // A daub that was on its way when the sun landed may have brought the bingo already.
  if (bingoCount() == 0) AddBingoCount(1, BingoSource::Other);
  // The count is brought up to date before the report, because the room's effect depends on
  // whether the card has a bingo.
  UpdateBingoAllCount();
  report();
  After(SunEffects::kFadeTime, [this] { SunEffects::FadeOut(_sun); });
}

void ClassBingoSunPanleCtrl::ShowBomb(const Action<>& report) {
  SunEffects::FadeOut(_sun);
  SunEffects::FadeIn(_bomb);
  // Unlike a win, which reports before its sun fades, the bomb is given its fade time first.
  After(SunEffects::kFadeTime, report);
}
