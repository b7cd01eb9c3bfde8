/*
 * Shows the pieces of the finished levels, and can fly a new one into place. `Start` switches on
 * the pieces whose puzzle reward has been taken. For a new piece, `HiddenFlyObj` has to come
 * before `ShowFlyAniamtion`, since the flight switches on again the part that the former hides.
 * The buttons leave the map under cover of the clouds, and the action that follows sees to it that
 * the clouds go away.
 */
#include "lobby/puzzle_map.h"

#include "bingo/navigation.h"
#include "data/player_global_data.h"
#include "data/puzzle_record.h"
#include "data/tables/game_tables.h"
#include "engine/widgets/button.h"
#include "lobby/lobby.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(PlazzHomeUICtrl);

namespace {

constexpr float kFlightTime = 1;
constexpr float kGlowTime = 2;
constexpr float kButtonsSlideTime = 0.5f;

// Goes by the reward having been taken, not by the pieces owned: a level without a record, or with
// its reward still open, is left out.
std::vector<int> FinishedLevels() {
  std::vector<int> levels;
  for (const BingoYazhuData& row : TableDataMannager::instance().GetTableRowDatas<BingoYazhuData>()) {
    if (row.levelType != ToString(GamePlayType::ClassBingo)) continue;
    const auto puzzle = PlazzRecoder::GetRecoder(GamePlayType::ClassBingo, row.level, 0);
    if (puzzle && puzzle->isReward) levels.push_back(row.level);
  }
  return levels;
}

/// A button's action: behind the clouds, closes the map and the results that led to it, and goes on.
Action<> LeaveFor(Action<> next) {
  // `next` is copied into both closures, so it can still run after the map that owned the button
  // has been closed.
  return [next] {
    TipUIManagerCtrl::instance().ShowCloudEffect(false, false, [next] {
      UIManager::instance().Close(UITypeDefine::ClassBingoSummaryUI, true, true);
      UIManager::instance().Close(UITypeDefine::PlazzHomeUI, true, true);
      next();
    });
  };
}

void Uncover() { TipUIManagerCtrl::instance().ShowCloudEffect(true, true); }

/// The level's own bet screen where it has one, as after any other round.
void ShowBetScreen() {
  // The clouds are lifted from the callback, so they stay until the bet screen has been opened.
  GameTypeMannager::instance().OpenYazhu(GamePlayType::ClassBingo, PlayerGlobalData::gameNowPlayTypeLevel,
                                         [](Ref<Object>) { Uncover(); });
}

/// A new lobby takes the clouds away by itself.
void ShowLobby() { DatingUICtrl::instance ? Uncover() : GameTypeMannager::instance().OpenDating(); }

}  // namespace

void PlazzHomeUICtrl::Awake() {
  _backButton = Child("Content/CloseButton");
  _levelMapList = Child("Content/LevelPlazz");
  _flyobjStartPos = Child("Content/FlyObjStartPos");
  _buttons = Child("Content/Buttons/Buttons");
  _buttons->Get<Button>("Contiune")->onClick += LeaveFor(ShowBetScreen);
  _buttons->Get<Button>("Lobby")->onClick += LeaveFor(ShowLobby);
  _backButton->Get<Button>()->onClick += LeaveFor(ShowLobby);
}

void PlazzHomeUICtrl::Start() {
  for (const int level : FinishedLevels()) GetLevelObj(level)->SetActive(true);
}

Ref<Object> PlazzHomeUICtrl::GetLevelObj(int level) const {
  // Levels count from 1 and children from 0. With 10 pieces, level 3 gives index 2, level 12 gives
  // index 9 and level 0 gives index 0. The list needs at least one piece, or the clamp's upper
  // bound falls below its lower one.
  return _levelMapList->ChildAt(std::clamp(level, 1, _levelMapList->ChildCount()) - 1);
}

void PlazzHomeUICtrl::HiddenFlyObj(int level, bool isShowOther) {
  _backButton->SetActive(false);
  if (isShowOther) GetLevelObj(level)->SetActive(true);
  GetLevelObj(level)->Child("flyobj")->SetActive(false);
}

void PlazzHomeUICtrl::ShowFlyAniamtion(int level, Action<> callback) {
  const Ref<Object> piece = GetLevelObj(level);
  piece->SetActive(true);
  StartRoutine(FlyPieceIn(piece->Child("flyobj"), std::move(callback)));
}

// The parameters are taken by value because the routine goes on after its caller has returned,
// when references could dangle.
Routine PlazzHomeUICtrl::FlyPieceIn(Ref<Object> flyobj, Action<> callback) {
  // The piece lies at its destination in the layout, so that position must be read before the next
  // line moves it to the start.
  const Vec3 place = flyobj->Position();
  flyobj->SetPosition(_flyobjStartPos->Position());
  flyobj->localScale = {1.2f, 1.2f, 1};
  flyobj->SetActive(true);
  // Both tweens run side by side for one second while the piece shrinks from 1.2 to its normal
  // size. The wait below matches them, and the glow then plays for two seconds, so the callback
  // comes about three seconds after the start.
  LinerTween::LinerScaleTo(flyobj, Vec3{1}, kFlightTime);
  LinerTween::LinerMoveTo(flyobj, place, kFlightTime);
  co_await Seconds(kFlightTime);
  AnimationExtent::OrderPlay(flyobj->Get<Animation>());
  co_await Seconds(kGlowTime);
  AnimationExtent::MyStop(flyobj->Get<Animation>(), true);
  callback();
}

void PlazzHomeUICtrl::ShowButtons() {
  _buttons->SetActive(true);
  // The target is the local origin, so the layout's own offset decides where the slide begins.
  LinerTween::LinerLocalMoveTo(_buttons, Vec3{0}, kButtonsSlideTime);
}
