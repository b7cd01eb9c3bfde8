/*
 * Opens rooms directly and plays rounds in them through taps and swipes. Choosing a level boots
 * the game if no account store is open yet, and opening a room builds on that choice. Playing by
 * hand repeats the daubing of called numbers until the round or the balls run out, after which
 * `FinishRound` brings the round to its end and `SitThroughResults` waits for the way out.
 */
#include "support/journeys/round_journey.h"

#include <fmt/core.h>

#include "bingo/navigation.h"
#include "core/catalogues/data_keys.h"
#include "core/catalogues/screen_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "ui/ui_manager.h"

namespace {
constexpr int kMostSteps = 4000;
}

void RoundJourney::BootIfNeeded() {
  // An open account store counts as booted, so a fixture that has opened its own stores is not
  // booted twice.
  if (AccountDataManager::isInit()) return;
  BootEmpty();
  AccountDataManager::Init("tester");
}

void RoundJourney::ChooseLevel(GamePlayType type, int level) {
  BootIfNeeded();
  currentPlayType = type;
  PlayerGlobalData::gameNowPlayTypeLevel = level;
  GameTypeMannager::instance().InitGameMain(level);
}

void RoundJourney::OpenRoom(GamePlayType type, int level, int cards) {
  ChooseLevel(type, level);
  BingoDataMannager::CardCount = cards;
  GameTypeMannager::instance().OpenGameMain();
  driver().RunFrames();
}

void RoundJourney::PlanCards(const std::vector<int>& targets) {
  BootIfNeeded();
  // `PlanCards({1, 0})` makes the next card win and the one after it lose, since `now` starts at
  // the first entry.
  AccountDataManager::SetString(SampleDataKey::specilBingoProbaility, Json{{"now", 0}, {"data", targets}}.Dump());
  // The schedule is read once for each opening of the store.
  const std::string user = AccountDataManager::nowUserId();
  AccountDataManager::Close();
  AccountDataManager::Init(user);
}

void RoundJourney::CloseRoom() { UIManager::instance().Close(UITypeDefine::GameMain); }

void RoundJourney::AwaitFirstBall() {
  for (int frame = 0; room().showedNumbers().empty(); ++frame) {
    if (frame == kMostSteps) throw std::runtime_error("no ball is called");
    driver().RunFrames();
  }
}

// Prefers the first open cell on the page in view, which saves a swipe. Otherwise it gives the
// last one found on another page, or an empty cell when nothing is left to daub.
Cell RoundJourney::NextCellToDaub() const {
  Cell elsewhere;
  for (const Card& card : room().GetBingoPanelCtrlsByState(BingoPanelState::Playing)) {
    for (const Cell& node : card->GetNodesBySelectState(ItemState::UnSelected)) {
      if (!room().CheckIsSelectInTarget(node->number)) continue;
      if (room().IsCurentPage(card)) return node;
      elsewhere = node;
    }
  }
  return elsewhere;
}

void RoundJourney::DaubCalledNumbers() {
  constexpr int kMostGestures = 40;
  // The cell is looked up anew for each gesture, because a tap may end a card and a swipe changes
  // the page. Swipes count towards the limit too.
  for (int gesture = 0; gesture < kMostGestures && !RoundIsOver(); ++gesture) {
    const Cell node = NextCellToDaub();
    if (!node) return;
    const Vec2 pixel = Scene::Get().WorldToScreen() * Vec2{node->pos()};
    const Vec2 middle = Scene::Get().ScreenSize() / 2.0f;
    if (room().IsCurentPage(node->panle)) {
      Command(fmt::format("tap {:.0f} {:.0f}", pixel.x, pixel.y));
    } else {
      Command(fmt::format("drag {0:.0f} {1:.0f} {0:.0f} {2:.0f} 0.1", middle.x, middle.y * 1.3f, middle.y * 0.7f));
      Step(0.35);
    }
  }
}

void RoundJourney::PlayByHand() {
  AwaitFirstBall();
  while (!RoundIsOver() && !room().sysCallNumberIsUseUp()) {
    DaubCalledNumbers();
    Step(0.5);
  }
  // The last balls may come during the final step of the loop, which then ends before daubing
  // them.
  DaubCalledNumbers();
}

void RoundJourney::FinishRound() {
  for (int step = 0; !RoundIsOver(); ++step) {
    if (step == kMostSteps) throw std::runtime_error("the round does not end");
    IsShown("EndButton") ? Tap("EndButton") : Step(0.5);
  }
}

void RoundJourney::SitThroughResults() {
  for (int second = 0; second < 60 && !IsShown("Buttons/Contiune"); ++second) {
    if (IsShown("Box/Cancel")) Tap("Box/Cancel");
    Step(1);
  }
  Until("Buttons/Contiune", 1);
  Step(0.5);
}
