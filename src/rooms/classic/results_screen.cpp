/*
 * Computes the diamonds for a classic round's bingos, covers the puzzle picture with a grid of
 * pieces, and leads the player on to another round, the lobby or the puzzle map. Both buttons pass
 * through an ad and then the check for a newly opened level, whose answer decides where the player
 * goes. A completed puzzle instead saves and goes to the map behind a cloud effect.
 */
#include "rooms/classic/results_screen.h"

#include <cmath>

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "bingo/results/round_winnings.h"
#include "core/catalogues/data_keys.h"
#include "core/counts.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "data/saved_events.h"
#include "lobby/new_theme_notice.h"
#include "lobby/puzzle_map.h"
#include "resources/resource_manager.h"
#include "store/ads/ads_manager.h"
#include "ui/copies.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(ClassBingoSummrayUICtrl);

namespace {

/// The level that pays each card by a table of rates.
constexpr int kPayTableLevel = 9;

void CloseResults() { UIManager::instance().Close(UITypeDefine::ClassBingoSummaryUI); }

/// Through the router, so that a level with a bet screen of its own gets that one again, with its own choices.
void PlayAgain() {
  CloseResults();
  GameTypeMannager::instance().OpenYazhu(currentPlayType, PlayerGlobalData::gameNowPlayTypeLevel);
}

// The piece is hidden before the cloud effect starts, and its flight begins from the callback
// given to that effect. The map's buttons are the last step, handed to the flight as its own
// callback.
void FlyPieceOntoMap(Ref<PlazzHomeUICtrl> map) {
  const int level = PlayerGlobalData::gameNowPlayTypeLevel;
  map->HiddenFlyObj(level, true);
  const auto fly = [map, level] { map->ShowFlyAniamtion(level, BindTo(map, &PlazzHomeUICtrl::ShowButtons)); };
  TipUIManagerCtrl::instance().ShowCloudEffect(true, true, BindTo(map, fly));
}

// The round's end owes them, before these results open.
const bool kBingoDiamondsCounted =
    RoundWinnings::CountBingoDiamondsBy(GamePlayType::ClassBingo, ClassBingoSummrayUICtrl::CalculateGetDiamon);

}  // namespace

// Cards without a bingo are skipped, since the rate for n bingos is at index n - 1. Counts beyond
// the table take its last rate: with a bet of 10 and rates 1, 3, 5, cards with 0, 2 and 4 bingos
// pay 0 + 30 + 50 = 80.
int ClassBingoSummrayUICtrl::CalculateGetDiamon() {
  const BingoYazhuData& row = BingoDataMannager::LevelRules();
  if (row.specilOpration.empty()) return RoundWinnings::BetPerBingo();
  const auto rates = BingoCommonFunction::StringToIntArray(row.specilOpration);
  if (PlayerGlobalData::gameNowPlayTypeLevel != kPayTableLevel || !rates) return 0;
  int diamonds = 0;
  for (const int bingos : BingoDataMannager::bingoGetDeatail) {
    if (bingos > 0)
      Counts::Add(diamonds,
                  int64_t{BingoDataMannager::perCardBet()} * rates->at(std::min<size_t>(bingos, rates->size()) - 1));
  }
  return diamonds;
}

void ClassBingoSummrayUICtrl::ChildAwake() {
  _mapBack->overrideSprite =
      ResourceManager::instance().LoadAsset<Sprite>(PlayerGlobalData::levelBundleName(), "mapback", this);
}

// Tries the estimate, then one less, one more, two less, two more and so on, from ten below to
// nine above. For 12 pieces, a width of 500 and cells of 100 the estimate is 5, which does not
// divide 12, so the result is 4.
int ClassBingoSummrayUICtrl::GetWidthRealCount(int total, float cellWidth, Vec2 area) {
  constexpr int kCandidates = 20;
  const int estimate = static_cast<int>(std::nearbyint(area.x / cellWidth));
  for (int i = 0; i < kCandidates; ++i) {
    const int columns = estimate + (i % 2 == 0 ? i / 2 : -(i + 1) / 2);
    if (columns > 0 && total % columns == 0) return columns;
  }
  return -1;
}

void ClassBingoSummrayUICtrl::InitMap() {
  const Ref<Object> picture = _mapSpriteParent->ChildAt(0);
  const Vec2 area = picture->Size();
  const int pieces = nowLevelYaZhudata->mapTotalCount;
  // The square root is the side of a square cell when the pieces share the area evenly: 12 pieces
  // on 400 by 300 give 100, hence 4 columns and 3 rows. Without pieces the division is never
  // reached.
  const int columns = pieces > 0 ? GetWidthRealCount(pieces, std::sqrt(area.x * area.y / pieces), area) : -1;
  // This skips the base class's InitMap as well.
  if (columns < 0) return;

  const Vec2 cell = area / Vec2(columns, pieces / columns);
  const std::vector<Ref<Object>> covers = _map->Child("MapPrefabs")->Children();
  // The covers are reused in turn when there are more pieces than covers, so "MapPrefabs" needs at
  // least one child.
  for (int i = 0; i < pieces; ++i) {
    const Ref<Object> cover = ShowCopy(covers.at(i % covers.size()), picture);
    // Pieces run row by row from the top left, and the half aims at the cell's centre. Local
    // positions count from the picture's centre with y upward: in 4 columns of 100 by 100 cells on
    // 400 by 300, piece 5 is 150, 150 from the corner and lands at -50, 0.
    const Vec2 fromTopLeft = cell * (Vec2(i % columns, i / columns) + 0.5f);
    cover->SetSize(cell);
    cover->SetLocalPosition({fromTopLeft.x - area.x / 2, area.y / 2 - fromTopLeft.y, 0});
  }
  BingoSumaryCtrl::InitMap();
}

// The callback is dropped because the player leaves this screen for the map. Saving comes first,
// before the effect's callback closes the results.
void ClassBingoSummrayUICtrl::DoMapCollectFish(Action<>) {
  SaveData();
  TipUIManagerCtrl::instance().ShowCloudEffect(false, false, [] {
    CloseResults();
    UIManager::instance().OpenUI<PlazzHomeUICtrl>(UITypeDefine::PlazzHomeUI, FlyPieceOntoMap);
  });
}

void ClassBingoSummrayUICtrl::OnclickClose() {
  AfterOccasionalAd([] { CheckHaveBigLevelOpen(PlayAgain); });
}

// The results close before the ad here, whereas on the way to another round they stay open until
// the notice has answered.
void ClassBingoSummrayUICtrl::OnclickLobby() {
  CloseResults();
  AdsSuperManager::instance().ShowInterAd(
      [] { CheckHaveBigLevelOpen([] { GameTypeMannager::instance().OpenDating(); }); });
}

void ClassBingoSummrayUICtrl::CheckHaveBigLevelOpen(Action<> next) {
  using Notice = TipHaveBigLevelOpenUICtrl;
  // `next` runs only when there is nothing new. After Resumed another round starts, even if the
  // player had asked for the lobby.
  Notice::CheckHaveOpenBigLevel([next](int answer) {
    if (answer == Notice::NothingNew) next();
    if (answer == Notice::WentToLobby) CloseResults();
    if (answer == Notice::Resumed) PlayAgain();
  });
}

// With 3 of 5 small levels passed, playing the 4th records an opened level and playing the 2nd a
// repeat. With 4 passed, playing the 5th saves the count and marks the big level.
void ClassBingoSummrayUICtrl::CheckHaveNewLevelOpen() {
  const int level = PlayerGlobalData::gameNowPlayTypeLevel, smallLevel = PlayerGlobalData::gameNowPlaySmallLevel;
  const GameLevelConfig* config = PlayerGlobalData::GetLevelConfig(level, GamePlayType::ClassBingo);
  if (!config) return;
  const int passed = BingoDataMannager::GetClassBingoSamllLevelPassCount(level);
  const auto markNextLevel = [=] { AccountDataManager::SetInt(SampleDataKey::HaveClassBingoOpenNewBigLevel, level); };

  if (smallLevel != passed + 1) {
    CanSaveEventManager::instance().AddEvent(BingoNeedSaveEnvets::ClassSmallRepeatJump,
                                             Json{{"level", level}, {"smalllevel", smallLevel}});
  } else if (smallLevel != config->smallLevelCount) {
    CanSaveEventManager::instance().AddEvent(BingoNeedSaveEnvets::ClassHaveSamllLevelOpen, Json{{"level", level}});
  } else {
    BingoDataMannager::SaveClassBingoSamllLevelPassCount(level, smallLevel);
    markNextLevel();
  }
  // `passed` was read before the save above, so this does not react to a last small level passed
  // just now. It covers a replay in a level completed earlier while the count of open levels is
  // still below it.
  if (passed == config->smallLevelCount && BingoDataMannager::nowOpenLevelCount() < level) markNextLevel();
}
