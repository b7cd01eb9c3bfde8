#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/catalogues/game_play_type.h"
#include "core/json.h"
#include "data/item_type.h"
#include "data/puzzle_record.h"
#include "data/tables/game_tables.h"
#include "engine/base/math.h"

enum class GameState { Stop, Playing, Init, GameOver, AutoSelect };

/// What the rounds share: the bet, the counters of the round in progress, the bingo settings, the power-up inventory
/// and the schedule that decides which cards can win.
namespace BingoDataMannager {

inline constexpr int bingoGirdNodeCount = 25;
inline constexpr int nowLevelMaxCardCount = 8;
inline constexpr float openUIUseTime = 0.5f;
inline constexpr float colseUIUseTime = 0.5f;
inline constexpr float UICloseAlpha = 0;
inline const Color ToolsSpriteOnGirdColor{0.7f, 0.7f, 0.7f, 0.4f};
inline const Color AplachZero{1, 1, 1, 0};

// The bet.

inline int CardCount = 1;
/// The bet step, from 1. It is kept from level to level, and lowered when a level has fewer steps.
inline int perCardBetTime = 2;

/// The bet table's row for a level; null when it has none.
const BingoYazhuData* YaZhuDataOf(GamePlayType type, int level);
/// The same for the current level.
const BingoYazhuData* nowLevelYaZhuData();
/// The same, for code that cannot go on without one: it throws.
const BingoYazhuData& LevelRules();
void ResetLevelData();
/// The bets per card, by step.
std::vector<int> yazhuLevel();
/// The diamonds that one card costs.
int perCardBet();
std::shared_ptr<PlazzRecoder> nowLevelPlazzRecoder();
bool nowLevelPlayerIsGetMapReward();

// The round ("bureau") in progress.

inline GameState gameState = GameState::Init;
/// How often a card's total rose.
inline int getBingoTimesForNowBureau = 0;
inline int getBoxForNowBureau = 0;
inline int getMapForNowBureau = 0;
/// The bingos that are paid, set at the end of the round.
inline int getBingoForNowBureau = 0;
/// What lay on each daubed cell.
inline std::vector<ItemType> nowBureauUseToolsList;
/// Each card's bingos at the end of the round.
inline std::vector<int> bingoGetDeatail;
/// Whether what the round has won is owed already (`RoundWinnings::Owe`).
inline bool winningsOwed = false;

void ResetOnGameStart();
int GetUseToolsCountByType(ItemType type);

// Settings and progress in the per-user store (settings.cpp).

inline constexpr std::array countdownTimes{5, 15, 30, 45};

/// From 0, the slowest, to 5.
int systemyCallNumberSpeedLevel();
void SetSystemyCallNumberSpeedLevel(int level);
/// The seconds between two balls.
float callNumberSpeedToTime();
int countdownTimesLevel();
void SetCountdownTimesLevel(int level);
int GetCountDownTime();
/// Whether a called number is pointed out on the cards.
bool IsHitCallNumber();
void SetIsHitCallNumber(bool on);
/// Auto-daub.
bool reziBingoIsAutoSelectNumber();
void SetReziBingoIsAutoSelectNumber(bool on);
/// Which of the bet screen's five card choices was taken last.
int playerLastCardCount();
void SetPlayerLastCardCount(int choice);
int nowOpenLevelCount();
void SetNowOpenLevelCount(int count);
/// The rounds played toward the next level.
int playerLevelUpNeedPlayGameTimes();
void SetPlayerLevelUpNeedPlayGameTimes(int rounds);
int GetClassBingoSamllLevelPassCount(int level);
void SaveClassBingoSamllLevelPassCount(int level, int count);

// What the player owns (inventory.cpp).

inline constexpr std::array needCalulatToolsTypes{ItemType::DiamondTool, ItemType::RapidyPower,  ItemType::AutoSelect1,
                                                  ItemType::DoubleCoin,  ItemType::DoubleXp,     ItemType::AutoSelect2,
                                                  ItemType::Bingo,       ItemType::DoubleAllWin, ItemType::AutoSelect3,
                                                  ItemType::AddNumber2,  ItemType::BackBet};
inline constexpr std::array basicTools{ItemType::DiamondTool, ItemType::RapidyPower};
inline constexpr std::array RareTools{ItemType::AutoSelect1, ItemType::DoubleCoin, ItemType::DoubleXp};
inline constexpr std::array SuperTools{ItemType::AutoSelect2, ItemType::Bingo, ItemType::DoubleAllWin};
inline constexpr std::array EpicTools{ItemType::AutoSelect3, ItemType::AddNumber2, ItemType::BackBet};

/// The one way in which rewards, goods and gifts change what the player owns. A negative count takes.
void ChangeCountByType(ItemType type, int count, bool isUpdateTopbar = true);

int playerNowkeyCount();
void SetPlayerNowkeyCount(int count);

bool IsPowerUp(ItemType type);
int GetToolsCount(ItemType type);
int GetAllToolsCount(std::span<const ItemType> types = needCalulatToolsTypes);
std::vector<ItemType> GetNotZeroPowerTypes();
/// A count never falls below 0.
void ChangeToolsCount(ItemType type, int count, bool isSave = true);
void SaveToolsData();
/// The inventory as the player record stores it.
std::string PlayerGameToolsData();
void SetPlayerGameToolsData(const std::string& text);
/// The same, after a new player's inventory has been seeded and stored: what the server is to be told.
std::string SeededToolsData();

/// These add or take power-ups of random kinds; only the last one saves.
void AddPower(int count);
void ReducePower(int count);
void DoRandomChangePowerCount(int count);
/// Picks `count` of the player's power-ups, spread over their kinds, without taking them. None when they are too few.
std::optional<std::vector<RewardItem>> GetPowerItemsByCount(int count);

/// The "tools" object of "ToolsConfig", and one entry of it (null for an unknown name).
const Json& GetGetToolConfigData();
Json GetToolConfigDataByType(std::string_view name);
std::string ToolsTypeToKey(ItemType type);
/// `None` for a text that names no type.
ItemType ToolsKeyToType(std::string_view key);
/// The cells that an auto-daub power-up daubs on each card; 0 for other types.
int GetAutoSelelctCount(ItemType type);

// Chance (win_schedule.cpp).

/// Up to `count` different numbers of [min, max) in random order. Without `isfrehCanuseNuber`, what earlier draws
/// left over is used up first.
std::vector<int> CreateNumbersForRange(int min, int max, int count, bool isfrehCanuseNuber = true);
/// Hands out the schedule's next entry: 1 for a card that is built to win, else 0.
int nowCardBingoCount();
void SaveProbalityData();

}  // namespace BingoDataMannager
