/*
 * Shows the map of one classic level and moves the head picture along its buttons as small levels
 * are passed. Start loads the map and places the picture by the stored pass count, then hands
 * CheckLevelNewOpen to the cloud effect, to act on what the last round left in the saved events. A
 * replay event moves the picture on from the replayed button, while a newly passed level raises
 * the stored count first. Both then lead to the bet screen after a pause, unless it is open
 * already. Small levels count from 1 and buttons from 0, and smallLevelTimes converts between
 * them.
 */
#include "lobby/levels/small_level_map.h"

#include <fmt/format.h>

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "lobby/lobby.h"
#include "resources/resource_manager.h"
#include "rooms/classic/bet_screen.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"
#include "ui/ui_sound.h"

REGISTER_COMPONENT(ClassLevelSelectCtrl);

using BingoNeedSaveEnvets::ClassHaveSamllLevelOpen;
using BingoNeedSaveEnvets::ClassSmallRepeatJump;

namespace {

constexpr int kButtons = 15;
constexpr float kHeadRaise = 60;
/// A finished button shows its full tally this long, and the head picture is this far into its jump when the wait for
/// the bet screen starts.
constexpr float kPause = 0.5f;
constexpr float kAutoOpenDelay = 1;
constexpr float kReplayDelay = 1.5f;

int Level() { return PlayerGlobalData::gameNowPlayTypeLevel; }
int Passed() { return BingoDataMannager::GetClassBingoSamllLevelPassCount(Level()); }

// Gives the first event of the type that belongs to the current level and passes over those of
// other levels. The result is a copy, so a caller can remove the stored event and still read it.
std::optional<CanSaveEventItem> EventOfThisLevel(int type) {
  for (const CanSaveEventItem& event : CanSaveEventManager::instance().GetEvents(type)) {
    if (JsonExtensions::GetInt(event.data, "level") == Level()) return event;
  }
  return std::nullopt;
}

int SmallLevelOf(const CanSaveEventItem& replay) { return JsonExtensions::GetInt(replay.data, "smalllevel"); }

void OpenBetScreen(int smallLevel) {
  PlayerGlobalData::gameNowPlaySmallLevel = smallLevel;
  GameTypeMannager::instance().OpenYazhu(GamePlayType::ClassBingo, Level());
}

// The child called NoPass is the face of a reached button, and Pass that of one not yet reached.
void ShowReached(const Ref<Object>& button, bool reached) {
  button->Child("NoPass")->SetActive(reached);
  button->Child("Pass")->SetActive(!reached);
}

}  // namespace

void ClassLevelSelectCtrl::Awake() {
  _headPic = Child("Content/Common/HeadPic");
  PlayerGlobalData::SetHeadPicSprite(_headPic->Get<Image>("Back/Image"));
  BingoCommonFunction::PlayHeadPicIdieAnimaton(_headPic);
  Get<Button>("Content/Common/BackButton")->onClick += CloseUI;
  const GameLevelConfig* levelConfig = PlayerGlobalData::GetLevelConfig(Level(), currentPlayType);
  // Without a table row the count stays 0, which hides all the buttons.
  if (levelConfig) m_SmallLevelCount = levelConfig->smallLevelCount;
  // 30 small levels give 2 to a button. 10 would give 0, and the lower bound of 1 keeps the later
  // divisions valid.
  smallLevelTimes = std::max(m_SmallLevelCount / kButtons, 1);
}

void ClassLevelSelectCtrl::Start() {
  const bool hasMap = InitUI();
  if (hasMap) ShowHeadPic();
  _headPic->SetActive(hasMap);
  const Action<> moveOn = Bind(&ClassLevelSelectCtrl::CheckLevelNewOpen);
  // Without a map _levelButtons is unset, so the follow-up that moves the head picture over the
  // buttons is left out.
  TipUIManagerCtrl::instance().ShowCloudEffect(true, true, hasMap ? moveOn : nullptr);
  Get<UISoundCtrl>()->Init();
}

bool ClassLevelSelectCtrl::InitUI() {
  const Ref<Object> map = ResourceManager::instance().LoadAsset<Object>(
      PlayerGlobalData::levelBundleName(), BingoContString::classBingoLevelSelectName + std::to_string(Level()));
  if (!map) return false;
  map->SetParent(Child("Content/Level"));
  InitSelectLeveList(map->Child("LevelButtons"));
  return true;
}

void ClassLevelSelectCtrl::InitSelectLeveList(const Ref<Object>& levelList) {
  _levelButtons = levelList;
  for (int i = 0; i < levelList->ChildCount(); ++i) InitButton(levelList->ChildAt(i), i);
}

void ClassLevelSelectCtrl::InitButton(const Ref<Object>& button, int index) {
  button->SetActive(index < m_SmallLevelCount);
  // With 2 to a button and 5 passed, 5 / 2 = 2, so buttons 0 to 2 show as reached, the last of
  // them half done.
  ShowReached(button, index <= Passed() / smallLevelTimes);
  // Both faces get the number and the handler, because ShowReached may swap them later.
  for (const char* face : {"NoPass", "Pass"}) {
    button->Child(face)->Get<Text>("#0")->text = std::to_string(index + 1);
    button->Get<Button>(face)->onClick += Bind([this, index] { OnClickLevelButton(index); });
  }
}

Ref<Object> ClassLevelSelectCtrl::ButtonAt(int index) const {
  // Hidden buttons do not count: with 10 small levels the last index is 9, even if the map has 15
  // buttons. Once all 30 of 30 are passed, index 15 comes in and becomes 14.
  const int last = std::min(_levelButtons->ChildCount(), m_SmallLevelCount) - 1;
  return _levelButtons->ChildAt(std::max(std::min(index, last), 0));
}

Vec3 ClassLevelSelectCtrl::StandOn(int index) const {
  // The raise is in local units and is scaled, because Position is a point of the world.
  return ButtonAt(index)->ChildAt(0)->Position() + Vec3{0, kHeadRaise * PlayerGlobalData::localToWorldRate.y, 0};
}

void ClassLevelSelectCtrl::SetButtonText(int index, std::string text) const {
  ButtonAt(index)->Get<Text>("NoPass/Text")->text = std::move(text);
}

void ClassLevelSelectCtrl::ShowHeadPic() {
  if (const auto replay = GetHaveRepeatSmallLevel()) {
    // The last small level of a share still belongs to its own button, hence the minus one: with 2
    // to a button, small level 4 gives (4 - 1) / 2 = 1.
    return SetHeadPosByIndex((SmallLevelOf(*replay) - 1) / smallLevelTimes);
  }
  SetHeadPosByIndex(Passed() / smallLevelTimes);
  SetSpecilNumber(Passed());
}

void ClassLevelSelectCtrl::SetHeadPosByIndex(int index) { _headPic->SetPosition(StandOn(index)); }

void ClassLevelSelectCtrl::SetSpecilNumber(int nowPass) {
  // 5 passed with 2 to a button leaves 1, so button 2 reads "1/2". With nothing left over the
  // button keeps its plain number.
  const int done = nowPass % smallLevelTimes;
  if (done != 0) SetButtonText(nowPass / smallLevelTimes, fmt::format("{}/{}", done, smallLevelTimes));
}

std::optional<CanSaveEventItem> ClassLevelSelectCtrl::GetHaveRepeatSmallLevel() {
  return EventOfThisLevel(ClassSmallRepeatJump);
}

bool ClassLevelSelectCtrl::HaveSmallLevelOpen() { return EventOfThisLevel(ClassHaveSamllLevelOpen).has_value(); }

void ClassLevelSelectCtrl::CheckLevelNewOpen() {
  // A replay goes first. A newly passed level then stays in the saved events and is not handled in
  // this call.
  if (GetHaveRepeatSmallLevel()) {
    DoReapeatPlaySamllLevel();
  } else if (HaveSmallLevelOpen()) {
    DoHaveSmallLevelOpen();
  }
}

void ClassLevelSelectCtrl::DoReapeatPlaySamllLevel() {
  const auto event = GetHaveRepeatSmallLevel();
  if (!event) return;
  const int replayed = SmallLevelOf(*event);
  CanSaveEventManager::instance().RemoveEvents(ClassSmallRepeatJump);
  // After the last small level the picture returns to the first button. Otherwise, with 2 to a
  // button, replaying 4 leads from button 1 to 2, while replaying 3 stays on button 1.
  const int next = replayed == m_SmallLevelCount ? 0 : replayed / smallLevelTimes;
  SetHeadPosByIndex((replayed - 1) / smallLevelTimes);
  BingoCommonFunction::PlayHeadPicJumpAnimation(_headPic, StandOn(next), nullptr);
  After(kReplayDelay, [this, next] {
    // Looked up when the delay ends, since the player may have opened the bet screen meanwhile.
    if (!ClassBingoYazhuUiCtrl::instance) OnClickLevelButton(next);
  });
}

void ClassLevelSelectCtrl::DoHaveSmallLevelOpen() {
  const auto event = EventOfThisLevel(ClassHaveSamllLevelOpen);
  if (!event) return;
  // Removed before anything else, so one passed round raises the count once.
  CanSaveEventManager::instance().RemoveEvent(ClassHaveSamllLevelOpen, event->id);
  if (Passed() >= m_SmallLevelCount) return;
  // With 2 to a button, going from 3 to 4 passed gives reached = 2: button 1 has just been
  // finished and button 2 is next. Going from 4 to 5 finishes none, and button 2 gets the tally
  // "1/2".
  const int passed = Passed() + 1, reached = passed / smallLevelTimes;
  BingoDataMannager::SaveClassBingoSamllLevelPassCount(Level(), passed);

  if (passed % smallLevelTimes != 0) {
    SetSpecilNumber(passed);
    return CheckAutoOpenYazhu();
  }
  if (smallLevelTimes == 1) return JumpToNextButton(reached);
  SetButtonText(reached - 1, fmt::format("{0}/{0}", smallLevelTimes));
  After(kPause, [this, reached] {
    // Puts the finished button's own number back in place of the tally: button 1 reads "2" again.
    SetButtonText(reached - 1, std::to_string(reached));
    JumpToNextButton(reached);
  });
}

void ClassLevelSelectCtrl::JumpToNextButton(int index) {
  // After the final small level the index lies past the end; ButtonAt and StandOn then both settle
  // on the last button, and the picture jumps there.
  ShowReached(ButtonAt(index), true);
  BingoCommonFunction::PlayHeadPicJumpAnimation(_headPic, StandOn(index), nullptr);
  After(kPause, Bind(&ClassLevelSelectCtrl::CheckAutoOpenYazhu));
}

void ClassLevelSelectCtrl::CheckAutoOpenYazhu() {
  After(kAutoOpenDelay, [this] {
    // Both conditions are tested after the delay: the player may have opened the bet screen by
    // hand, and a finished level has no next small level.
    if (!ClassBingoYazhuUiCtrl::instance && Passed() < m_SmallLevelCount) OpenBetScreen(Passed() + 1);
  });
}

void ClassLevelSelectCtrl::OnClickLevelButton(int index) {
  const int passed = Passed();
  // The button in progress opens the next small level, others the last one of their share. With 2
  // to a button and 5 passed, button 2 opens 6, button 1 opens 4, and button 3 asks for 8, which
  // is refused because 8 > 5 + 1.
  const int smallLevel = index == passed / smallLevelTimes ? passed + 1 : smallLevelTimes * (index + 1);
  if (CheckIsOpenLevel(smallLevel, passed)) OpenBetScreen(smallLevel);
}

bool ClassLevelSelectCtrl::CheckIsOpenLevel(int level, int nowPass) {
  return AppConst::IsOpenLevel || level <= nowPass + 1;
}

void ClassLevelSelectCtrl::CloseUI() {
  // The callback captures nothing, so it does not depend on the map that it closes. If the lobby
  // still exists it is uncovered again, otherwise it has to be opened.
  TipUIManagerCtrl::instance().ShowCloudEffect(false, false, [] {
    UIManager::instance().Close(UITypeDefine::ClassBingoLevelSelect);
    if (DatingUICtrl::instance) {
      TipUIManagerCtrl::instance().ShowCloudEffect(true, true);
    } else {
      GameTypeMannager::instance().OpenDating();
    }
  });
}
