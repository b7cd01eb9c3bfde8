#pragma once

#include <string>
#include <vector>

#include "data/tables/table_field.h"

// The row types of the game tables. Their schema and rows are in content/GameData/ExcleTable/.

/// One of the rewards that a level-up draws from, by weight. `type` is an item name, "Basic" or "Rare".
struct PlayerLevelUpDataRewardItem : GameDataParent {
  static constexpr char kName[] = "PlayerLevelUpDataRewardItem";
  RowFields Fields();

  std::string type;
  int count = 0;
  float probability = 0;
};

/// What it takes to reach the levels `minLevel` to `maxLevel`, and what reaching one pays.
struct PlayerLevelUpData : GameDataParent {
  static constexpr char kName[] = "PlayerLevelUpData";
  RowFields Fields();

  int index = 0;
  int minLevel = 0;
  int maxLevel = 0;
  int needPlayTimes = 0;
  int needXp = 0;
  int rewardBet = 0;
  std::vector<PlayerLevelUpDataRewardItem> rewardItems;
};

/// A room. The `specil` fields name the room's own screens, and are empty for the standard ones.
struct GameLevelConfig : GameDataParent {
  static constexpr char kName[] = "GameLevelConfig";
  RowFields Fields();

  int id = 0;
  int gameLevel = 0;
  std::string levelType;
  int unlockLevel = 0;
  std::string levelName;
  int smallLevelCount = 0;
  int isLockLevel = 0;
  std::string specilYazhuUI;
  std::string specilSummrayUI;
  std::string specilRulerUI;
};

/// A room's bets and rewards. The table's source explains the columns.
struct BingoYazhuData : GameDataParent {
  static constexpr char kName[] = "BingoYazhuData";
  RowFields Fields();

  int index = 0;
  int level = 0;
  std::string levelType;
  std::string yazhu;
  int bingoReward = 0;
  int freeDiamonCountMin = 0;
  int clickNumberForXp = 0;
  int freeXpToolsCountMin = 0;
  int freeXpToolsCountMax = 0;
  int freeCoinToolsCountMin = 0;
  int freeCoinToolsCountMax = 0;
  int freeCoinCount = 0;
  int freeMapCountMin = 0;
  int freeMapCountMax = 0;
  float freeMapShowProba = 0;
  int mapTotalCount = 0;
  int finishCollectMapRewad = 0;
  int freeBoxCount = 0;
  float freeBoxPerProba = 0;
  int toolCoin = 0;
  int toolXp = 0;
  int toolDiamon = 0;
  int canUseRocket = 0;
  std::string specilOpration;
};

/// One of the things that a reward box draws from, by weight.
struct OpenBoxDataItem : GameDataParent {
  static constexpr char kName[] = "OpenBoxDataItem";
  RowFields Fields();

  std::string type;
  int count = 0;
  float probability = 0;
};

/// What the reward boxes of a level hold.
struct OpenBoxData : GameDataParent {
  static constexpr char kName[] = "OpenBoxData";
  RowFields Fields();

  int level = 0;
  std::string needType;
  int needCount = 0;
  std::vector<OpenBoxDataItem> openItems;
};

/// So many of an item; `type` is the name of an `ItemType`.
struct RewardItem : GameDataParent {
  static constexpr char kName[] = "RewardItem";
  RowFields Fields();

  std::string type;
  int count = 0;
};

/// One day of the daily bonus.
struct DaliyBounsReward : GameDataParent {
  static constexpr char kName[] = "DaliyBounsReward";
  RowFields Fields();

  int day = 0;
  std::vector<RewardItem> rewards;
};

/// The rewards of a range of ranks on one leaderboard.
struct TopRewardData : GameDataParent {
  static constexpr char kName[] = "TopRewardData";
  RowFields Fields();

  int type = 0;
  int rankmin = 0;
  int rankmax = 0;
  std::vector<RewardItem> rewards;
};
