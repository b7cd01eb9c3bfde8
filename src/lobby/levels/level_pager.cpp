/*
 * Shows the levels one page at a time and slides between pages on a swipe or an arrow tap. Both
 * inputs go through Turn, which refuses a new turn until the slide time has passed, and then
 * ShowPage brings in the new page and sends the old one out. Pages are copies of the first child
 * of the list and return to a pool once they have left the screen. Buttons know just their place
 * on a page, and the level follows from _nowPage, so that must be set before a page is filled.
 */
#include "lobby/levels/level_pager.h"

#include <algorithm>

#include "bingo/navigation.h"
#include "data/player_global_data.h"
#include "engine/base/clock.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/animation/linear_tween.h"
#include "ui/copies.h"

REGISTER_COMPONENT(DaTingPlayerLevelCtrl);

namespace {
constexpr float kSlideTime = 0.5f;
/// A swipe is longer than this part of the screen's width.
constexpr int kSwipeDivisor = 10;
}  // namespace

// Levels count from 1, hence the shift by one. With 10 levels to a page, level 10 is on page 1 at
// place 9, and level 11 on page 2 at place 0.
int DaTingPlayerLevelCtrl::GetNowHeadPicPage() {
  return (PlayerGlobalData::PlayerCurrentLevel() - 1) / PlayerGlobalData::bigLevelHaveSmallLevelCount + 1;
}

int DaTingPlayerLevelCtrl::GetNowHeadPicLevel() {
  return (PlayerGlobalData::PlayerCurrentLevel() - 1) % PlayerGlobalData::bigLevelHaveSmallLevelCount;
}

void DaTingPlayerLevelCtrl::Awake() {
  instance = this;
  _levelList = Child("GameSelect");
  Get<Button>("Left")->onClick += Bind([this] { Turn(-1); });
  Get<Button>("Right")->onClick += Bind([this] { Turn(1); });
  for (const Ref<Object>& pageTemplate : _levelList->Children()) pageTemplate->SetActive(false);
}

void DaTingPlayerLevelCtrl::Start() {
  // _lastPage is static, so it outlives the pager and a new one opens where the last one was left.
  _nowPage = _lastPage;
  BringInPage(_levelList->ChildAt(0)->Position());
}

void DaTingPlayerLevelCtrl::Update() {
  if (!canChangePage) return;
  // The time stands still while canChangePage is false, and that holds the arrows back too, since
  // Turn reads the same counter.
  opretionRate += Clock::DeltaTime();
  if (opretionRate < kSlideTime) return;
  if (Input::PointerPressed()) {
    _preeDowPos = Input::Pointer().screenPosition;
    _isWaitPreeUp = true;
  }
  // A release counts only after a press seen here. The exchange clears the mark, so one press
  // gives at most one swipe.
  if (!Input::PointerReleased() || !std::exchange(_isWaitPreeUp, false)) return;
  const float distance = Input::Pointer().screenPosition.x - _preeDowPos.x;
  const int threshold = static_cast<int>(Scene::Get().ScreenSize().x) / kSwipeDivisor;
  // On a screen 1080 wide the threshold is 108, and a drag of exactly 108 is still no swipe.
  // Dragging left goes to the next page.
  if (std::abs(distance) > threshold) Turn(distance < 0 ? 1 : -1);
}

void DaTingPlayerLevelCtrl::Turn(int step) {
  if (opretionRate < kSlideTime) return;
  opretionRate = 0;
  // Drops the pending press, so that the release of an arrow tap is not also measured as a swipe.
  _isWaitPreeUp = false;
  ShowPage(_nowPage + step);
}

void DaTingPlayerLevelCtrl::ShowPage(int page) {
  if (page < 1 || page > _maxPage) return;
  const Ref<Object> pageTemplate = _levelList->ChildAt(0);
  const Vec3 middle = pageTemplate->Position();
  const float width = pageTemplate->Size().x * PlayerGlobalData::localToWorldRate.x;
  // The side is chosen by comparing with the old _nowPage, so this must come before the next
  // assignment. Going from page 2 to 3 with a width of 1000, the new page starts at +1000 and both
  // move 1000 to the left.
  const Vec3 ahead{page > _nowPage ? width : -width, 0, 0};
  _lastPage = _nowPage = page;

  // Copied now because BringInPage overwrites m_ShownPage.
  const LevelPage leaving = m_ShownPage;
  BringInPage(middle + ahead);
  LinerTween::LinerMoveTo(m_ShownPage.obj, middle, kSlideTime);
  LinerTween::LinerMoveTo(leaving.obj, middle - ahead, kSlideTime);
  // The old page joins the pool after its slide; any sooner, FetchPage could hand it out while it
  // is still moving.
  After(kSlideTime, [this, leaving] {
    leaving.obj->SetActive(false);
    _canUsePageObj.push_back(leaving);
  });
}

void DaTingPlayerLevelCtrl::BringInPage(Vec3 position) {
  Child("Left")->SetActive(_nowPage > 1);
  Child("Right")->SetActive(_nowPage < _maxPage);
  m_ShownPage = FetchPage(GetTypeByPage(_nowPage));
  const Ref<Object>& page = m_ShownPage.obj;
  page->SetActive(true);
  page->SetPosition(position);
  for (int i = 0; i < page->ChildCount(); ++i) InitLevelItem(page->ChildAt(i), LevelAt(i));
}

void DaTingPlayerLevelCtrl::InitLevelItem(const Ref<Object>& item, int level) {
  if (const Ref<Text> number = item->TryGet<Text>("Number")) number->text = std::to_string(level);
}

DaTingPlayerLevelCtrl::LevelPage DaTingPlayerLevelCtrl::FetchPage(int type) {
  const auto pooled = std::ranges::find(_canUsePageObj, type, &LevelPage::levelType);
  if (pooled != _canUsePageObj.end()) {
    // The entry is copied out before erase, which invalidates the iterator.
    const LevelPage page = *pooled;
    _canUsePageObj.erase(pooled);
    return page;
  }
  const Ref<Object> page = ShowCopy(_levelList->ChildAt(0));
  for (int i = 0; i < page->ChildCount(); ++i) {
    // The handler is added once, when the copy is made, and holds the place rather than the level.
    // A pooled page can therefore serve another page number without being bound again.
    page->ChildAt(i)->Get<Button>()->onClick += Bind([this, i] { OnLevelClick(i); });
  }
  return {page, GetPageItemCountByType(type), type};
}

void DaTingPlayerLevelCtrl::OnLevelClick(int index) const {
  // Place 3 on page 2 is level 8 + 3 + 1 = 12.
  const int level = LevelAt(index);
  if (!CheckLevelIsOpen(level)) return;
  PlayerGlobalData::gameNowPlaySmallLevel = level;
  PlayerGlobalData::gameNowPlayTypeLevel = level;
  GameTypeMannager::instance().OpenGameMianByLevel(level);
}
