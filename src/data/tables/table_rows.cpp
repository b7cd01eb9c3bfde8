#include "data/tables/table_rows.h"

RowFields PlayerLevelUpDataRewardItem::Fields() {
  return {{"type", type}, {"count", count}, {"probability", probability}};
}

RowFields PlayerLevelUpData::Fields() {
  return {{"index", index},   {"minLevel", minLevel},   {"maxLevel", maxLevel},      {"needPlayTimes", needPlayTimes},
          {"needXp", needXp}, {"rewardBet", rewardBet}, {"rewardItems", rewardItems}};
}

RowFields GameLevelConfig::Fields() {
  return {{"id", id},
          {"gameLevel", gameLevel},
          {"levelType", levelType},
          {"unlockLevel", unlockLevel},
          {"levelName", levelName},
          {"smallLevelCount", smallLevelCount},
          {"isLockLevel", isLockLevel},
          {"specilYazhuUI", specilYazhuUI},
          {"specilSummrayUI", specilSummrayUI},
          {"specilRulerUI", specilRulerUI}};
}

RowFields BingoYazhuData::Fields() {
  return {{"index", index},
          {"level", level},
          {"levelType", levelType},
          {"yazhu", yazhu},
          {"bingoReward", bingoReward},
          {"freeDiamonCountMin", freeDiamonCountMin},
          {"clickNumberForXp", clickNumberForXp},
          {"freeXpToolsCountMin", freeXpToolsCountMin},
          {"freeXpToolsCountMax", freeXpToolsCountMax},
          {"freeCoinToolsCountMin", freeCoinToolsCountMin},
          {"freeCoinToolsCountMax", freeCoinToolsCountMax},
          {"freeCoinCount", freeCoinCount},
          {"freeMapCountMin", freeMapCountMin},
          {"freeMapCountMax", freeMapCountMax},
          {"freeMapShowProba", freeMapShowProba},
          {"mapTotalCount", mapTotalCount},
          {"finishCollectMapRewad", finishCollectMapRewad},
          {"freeBoxCount", freeBoxCount},
          {"freeBoxPerProba", freeBoxPerProba},
          {"toolCoin", toolCoin},
          {"toolXp", toolXp},
          {"toolDiamon", toolDiamon},
          {"canUseRocket", canUseRocket},
          {"specilOpration", specilOpration}};
}

RowFields OpenBoxDataItem::Fields() { return {{"type", type}, {"count", count}, {"probability", probability}}; }

RowFields OpenBoxData::Fields() {
  return {{"level", level}, {"needType", needType}, {"needCount", needCount}, {"openItems", openItems}};
}

RowFields RewardItem::Fields() { return {{"type", type}, {"count", count}}; }

RowFields DaliyBounsReward::Fields() { return {{"day", day}, {"rewards", rewards}}; }

RowFields TopRewardData::Fields() {
  return {{"type", type}, {"rankmin", rankmin}, {"rankmax", rankmax}, {"rewards", rewards}};
}
