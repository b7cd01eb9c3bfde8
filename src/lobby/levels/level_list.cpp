/*
 * Fills the lobby's road of levels from the level table, keeps the head picture on the last open
 * item, and takes the taps that lead into a level. Two things decide what is open: the stored open
 * count drives how the road looks, while a tap is checked against the table row and the player's
 * level. InitUI lays the road out after a short delay, unless CheckHaveNewLevelOpen, which the
 * lobby triggers through onLoadFish, has already done so. A level whose file is absent is
 * downloaded first and the tap is then repeated.
 */
#include "lobby/levels/level_list.h"

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "data/saved_events.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "lobby/lobby.h"
#include "resources/sound_manager.h"
#include "rooms/level_packs.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/value_tween.h"

REGISTER_COMPONENT(ClassBingoLevelCtrl);

using BingoCommonFunction::ToGamePlayType;
using BingoDataMannager::nowOpenLevelCount;

namespace {
constexpr float kSetUpDelay = 0.1f;
constexpr float kLockFadeTime = 1;
constexpr float kArrowDelay = 0.5f;
}  // namespace

void ClassBingoLevelCtrl::Awake() {
  scrollRect = Get<ScrollRect>("LevelSelect");
  classlevelList = Child("LevelSelect/Viewport/Content/ClassLevelList");
  headPic = Child("LevelSelect/Viewport/Content/HeadPic");
  headPicImage = headPic->Get<Image>("Back/Image");
  _levelConfigs = PlayerGlobalData::levelConfigs();
  // A replay jump still waiting for the small-level map is dropped here, so coming back to the
  // lobby cancels it.
  CanSaveEventManager::instance().RemoveEvents(BingoNeedSaveEnvets::ClassSmallRepeatJump);
  // Not in `Start`: the lobby's own comes first, and may run the whole start sequence.
  object()->GetInParent<DatingUICtrl>()->onLoadFish += Bind(&ClassBingoLevelCtrl::CheckHaveNewLevelOpen);
}

void ClassBingoLevelCtrl::Start() {
  After(kSetUpDelay, Bind(&ClassBingoLevelCtrl::JumpToNowPos));
  MessageManger::instance().AddEvent(ProjectMessage::HeadPicChange, Bind(&ClassBingoLevelCtrl::OnHeadPicChange));
}

void ClassBingoLevelCtrl::InitUI() {
  // This stands before the once-only guard, so a later InitUI call restarts the idle animation if
  // it has stopped.
  if (!headPic->Get<Animation>("Back")->IsPlaying()) BingoCommonFunction::PlayHeadPicIdieAnimaton(headPic);
  if (std::exchange(_isInit, true)) return;
  After(kSetUpDelay, [this] {
    if (!m_LaidOut) InitClassLevelItems();  // Another pass would cut a celebration short.
  });
  OnHeadPicChange();
}

void ClassBingoLevelCtrl::OnHeadPicChange() { PlayerGlobalData::SetHeadPicSprite(headPicImage); }

// With 40 table rows and 30 items this gives 30, so neither the table nor the item list is indexed
// past its end.
int ClassBingoLevelCtrl::RowCount() const { return std::min<int>(_levelConfigs.size(), classlevelList->ChildCount()); }

void ClassBingoLevelCtrl::InitClassLevelItems() {
  const int openCount = nowOpenLevelCount();
  // The loop covers the surplus items too, so that they get hidden. It must run upwards, because
  // the last open item laid out is the one that keeps the head picture.
  for (int i = 0; i < classlevelList->ChildCount(); ++i) {
    classlevelList->ChildAt(i)->SetActive(i < RowCount());
    if (i < RowCount()) LayOutItem(i, i < openCount);
  }
  m_LaidOut = true;
}

void ClassBingoLevelCtrl::LayOutItem(int index, bool open) {
  const Ref<Object> item = classlevelList->ChildAt(index);
  // m_LaidOut is still false during the first pass alone. Without this test a second pass would
  // add a second handler, and one tap would count twice.
  if (!m_LaidOut) item->Get<Button>()->onClick += Bind([this, index] { OnClickClassLevelItem(index); });
  ShowLock(item, _levelConfigs[index], !open);
  item->Get<Text>("tip/Text")->text = _levelConfigs[index].levelName;
  for (const char* part : {"tip/Text", "tip/Image"}) item->Get<Graphic>(part)->color = GetColor(open);
  if (!open) return;
  // Each open item takes the head picture over from the one before it. With no open item it stays
  // where it was.
  headPic->SetPosition(item->Position());
  headPic->localEulerAngles = {0, 0, item->localEulerAngles.z};
}

bool ClassBingoLevelCtrl::CheckNowOpenLevelCount() {
  const int before = nowOpenLevelCount();
  // The search runs from the end of the table, so rows before the last reached one count as open
  // even if they are not reached themselves. If the last reached row of ten has index 6, rend() -
  // lastReached is 7, its position from 1. When no row is reached the stored count is left alone.
  const auto lastReached = std::find_if(_levelConfigs.rbegin(), _levelConfigs.rend(), PlayerHasReached);
  if (lastReached != _levelConfigs.rend()) BingoDataMannager::SetNowOpenLevelCount(_levelConfigs.rend() - lastReached);
  return nowOpenLevelCount() != before;
}

void ClassBingoLevelCtrl::JumpToNowPos() {
  if (RowCount() == 0) return;
  const Ref<Object> lastOpen = ItemAt(std::min(nowOpenLevelCount(), RowCount()));
  // If the first item lies at x 100 and the last open one at 700, the content moves to -600, which
  // brings the latter to where the former was.
  scrollRect->content->anchoredPosition = {ItemAt(1)->anchoredPosition.x - lastOpen->anchoredPosition.x, 0};
  // Near the end of the road that shift would scroll past the content, so it is held at the right
  // edge.
  if (scrollRect->NormalizedPosition().x > 1) scrollRect->SetHorizontalNormalizedPosition(1);
}

// Without the stored flag the road is just brought up to date, and laid out again if the count
// changed. With the flag set, the flag is cleared first, so one level-up is celebrated once.
void ClassBingoLevelCtrl::CheckHaveNewLevelOpen() {
  if (AccountDataManager::GetInt(SampleDataKey::HaveNewBigLevelOpen) == 0) {
    if (!CheckNowOpenLevelCount()) return;
    InitClassLevelItems();
    return JumpToNowPos();
  }
  AccountDataManager::SetInt(SampleDataKey::HaveNewBigLevelOpen, 0);
  if (nowOpenLevelCount() >= RowCount()) return;
  InitClassLevelItems();  // The celebration starts from the road as the player left it.
  // Raising the count has to wait until the old road is laid out, since InitClassLevelItems reads
  // the stored count and would show the new level open before its lock fades.
  CheckNowOpenLevelCount();
  JumpToNowPos();
  CelebrateUnlock(std::min(nowOpenLevelCount(), RowCount()));
  PlayerDataManager::instance().SyncC2S_UserDetail();
}

void ClassBingoLevelCtrl::CelebrateUnlock(int position) {
  const Ref<Object> item = ItemAt(position);
  // The arrow belongs to the item before the new one, so position 1 has none.
  const Ref<Animation> arrow = position > 1 ? ItemAt(position - 1)->Get<Animation>("arrow") : nullptr;
  const auto onJump = [this, arrow](int) { After(kArrowDelay, [arrow] { AnimationExtent::OrderPlay(arrow); }); };
  DoOpenItemAnimation(item);
  // The jump aims at a point of the world, so the road holds still meanwhile.
  scrollRect->SetEnabled(false);
  const auto onLanded = [this] {
    // This further pass gives the new item its open colours and turns the head picture to the
    // item's angle, which the jump was not given.
    InitClassLevelItems();
    scrollRect->SetEnabled(true);
  };
  BingoCommonFunction::PlayHeadPicJumpAnimation(headPic, item->Position(), 1, Bind(onLanded), Bind(onJump));
}

void ClassBingoLevelCtrl::DoOpenItemAnimation(const Ref<Object>& item) {
  const Ref<Image> lock = item->Get<Image>("Lock");
  SampleTweenVaule::ColorTween(
      this, kWhite, PlayerGlobalData::transparent, kLockFadeTime, [lock](Color color) { lock->color = color; },
      [lock] { lock->SetActive(false); });
}

// Goes by the row and the player's level, not by the stored count. AppConst::IsOpenLevel comes
// first and overrides even the range check; otherwise positions run from 1 to the table's size,
// and a row with isLockLevel 1 stays closed however far the player is.
bool ClassBingoLevelCtrl::CheckLevelIsOpen(int position) const {
  if (AppConst::IsOpenLevel) return true;
  if (position < 1 || position > std::ssize(_levelConfigs)) return false;
  const GameLevelConfig& row = _levelConfigs[position - 1];
  return row.isLockLevel != 1 && PlayerHasReached(row);
}

void ClassBingoLevelCtrl::OnClickClassLevelItem(int index) {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_click);
  // The index counts from 0 and the check from 1, so item 4 asks about position 5.
  if (!CheckLevelIsOpen(index + 1)) return;
  const GameLevelConfig& row = _levelConfigs.at(index);
  const std::optional<GamePlayType> type = ToGamePlayType(row.levelType);
  if (!type) return;
  if (!GameLevelResCtrl::LevelFileIsExesit(*type, row.gameLevel)) return DoDownLoadLevel(index + 1);
  // The lobby falls silent for a bet screen only; a level turned away leaves the player where the music plays.
  if (Enter(*type, row.gameLevel)) DatingUICtrl::DatingCloseBackground();
}

void ClassBingoLevelCtrl::DoDownLoadLevel(int position) {
  const GameLevelConfig& row = _levelConfigs.at(position - 1);
  const auto type = ToGamePlayType(row.levelType);
  if (!type) return;
  // The callback goes back through OnClickClassLevelItem, so the open check and the file check are
  // made again before the level is entered.
  Download(*type, row.gameLevel, ItemAt(position), Bind([this, position] { OnClickClassLevelItem(position - 1); }));
}
