/*
 * Moves the player between the lobby, the bet screens, the rooms and the results. A level chosen
 * in the lobby is checked against the bet table, then `InitGameMain` points the shared key
 * `GameMain` at its room, and the bet screen opens, or the room itself when there is no play type.
 * `OpenBingoMainGame` later goes on to the room through that same key, so the key must be set
 * before the room is prepared or opened.
 */
#include "bingo/navigation.h"

#include <fmt/core.h>

#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/screen_keys.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "data/tables/game_tables.h"
#include "store/ads/ads_manager.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"

namespace {

/// Opens the screen that a column of the level's row names, if it names one.
bool OpenLevelsOwn(std::string GameLevelConfig::*column, int level, const GameTypeMannager::Opened& callback) {
  // The row is sought under `currentPlayType`, so the play type must be set before a level's own
  // screen can be found.
  const GameLevelConfig* config = PlayerGlobalData::GetLevelConfig(level, currentPlayType);
  if (!config || (config->*column).empty()) return false;
  UIManager::instance().OpenTempUI({PlayerGlobalData::levelBundleName(), config->*column}, callback);
  return true;
}

/// Every round reads the level's row of the bet table, so a level without one is turned away at the door, before a
/// bet screen could take diamonds for it.
bool CanBePlayed(GamePlayType type, int level) {
  if (BingoDataMannager::YaZhuDataOf(type, level)) return true;
  Util::LogWarning(fmt::format("the bet table has no row for {} {}", ToString(type), level));
  const GameLevelConfig* config = PlayerGlobalData::GetLevelConfig(level, type);
  TipUIManagerCtrl::instance().ShowErrorTip(
      fmt::format("{} cannot be played in this version of the game.", config ? config->levelName : "This level"));
  return false;
}

}  // namespace

bool GameTypeMannager::OpenGameMianByLevel(int level, Opened callback, float delay) {
  // Checked before the screen key changes, so a refused level leaves `GameMain` as it was.
  if (!CanBePlayed(gamePlayType, level)) return false;
  InitGameMain(level);
  if (OprationSpeci(gamePlayType, level)) return true;
  OpenGameMain(std::move(callback));
  // The lobby stays open for the delay while the room is being opened.
  After(delay, Bind(&GameTypeMannager::CloseDating));
  return true;
}

// The bundle is set in any case. Without a play type the asset name stays as it is; otherwise it
// is the play type's prefix and the level number, so level 3 ends in "3".
void GameTypeMannager::InitGameMain(int level) {
  UITypeDefine::GameMain.abName = PlayerGlobalData::levelBundleName();
  if (gamePlayType == GamePlayType::None) return;
  const bool classic = gamePlayType == GamePlayType::ClassBingo;
  UITypeDefine::GameMain.assetName =
      (classic ? BingoContString::classBingoGameMainName : BingoContString::specilBingoGameMainName) +
      std::to_string(level);
}

// The result tells only whether there is a play type; it does not depend on which bet screen
// opened.
bool GameTypeMannager::OprationSpeci(GamePlayType type, int level) {
  if (type != GamePlayType::None) OpenYazhu(type, level);
  return type != GamePlayType::None;
}

// A screen named in the level's row goes first, even without a play type. Failing that, classic
// levels and all other play types each have a common screen, and `None` opens nothing.
void GameTypeMannager::OpenYazhu(GamePlayType gameType, int level, Opened callback) {
  if (OpenLevelsOwn(&GameLevelConfig::specilYazhuUI, level, callback) || gameType == GamePlayType::None) return;
  const bool classic = gameType == GamePlayType::ClassBingo;
  UIManager::instance().OpenUI(classic ? UITypeDefine::ClassBingoYaZhuUI : UITypeDefine::SpecilBingoYazhuUI, callback);
}

// The play type is not needed: a level without its own rules screen gets the common one.
void GameTypeMannager::OpenRulerUI(GamePlayType, int level, Opened callback) {
  if (OpenLevelsOwn(&GameLevelConfig::specilRulerUI, level, callback)) return;
  UIManager::instance().OpenUI(UITypeDefine::BingoRuluerUI, callback);
}

void GameTypeMannager::OpenBingoMainGame(Opened callback) {
  CloseDating();
  AdsSuperManager::instance().LoadInterAd();
  OpenGameMain(std::move(callback));
}

// Builds whatever room `GameMain` names at this moment, so `InitGameMain` must have run for the
// level.
void GameTypeMannager::PrepareBingoMainGame() { UIManager::instance().Prepare(UITypeDefine::GameMain); }

void GameTypeMannager::OpenGameMain(Opened callback) { UIManager::instance().OpenUI(UITypeDefine::GameMain, callback); }

// Without a play type there is no results screen, and the callback is not passed on.
void GameTypeMannager::OpenSummrayUI(Opened callback) {
  if (const auto summary = GetSummrayUIAsset()) UIManager::instance().OpenUI(*summary, callback);
}

std::optional<GameAsset> GameTypeMannager::GetSummrayUIAsset() const {
  if (gamePlayType == GamePlayType::None) return std::nullopt;
  const bool classic = gamePlayType == GamePlayType::ClassBingo;
  return classic ? UITypeDefine::ClassBingoSummaryUI : UITypeDefine::SpecilBingoSummaryUI;
}

void GameTypeMannager::OpenDating(Opened callback) { UIManager::instance().OpenUI(UITypeDefine::Dating, callback); }

void GameTypeMannager::PrepareDating() { UIManager::instance().Prepare(UITypeDefine::Dating); }

void GameTypeMannager::CloseDating() { UIManager::instance().Close(UITypeDefine::Dating, true, true); }
