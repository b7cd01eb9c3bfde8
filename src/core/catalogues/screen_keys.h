/*
 * Declares the keys by which callers name a screen or a configuration text, while the strings
 * stand in one source file, so that changing one leaves the includers untouched. Everything here
 * is constant except GameMain, whose value changes with the chosen level, so a copy taken earlier
 * may name another room.
 */
#pragma once

#include "core/catalogues/game_asset.h"

/// The keys of all screens.
namespace UITypeDefine {

// With extern all includers share one object. The values hold std::string members and are in
// general filled in during program start, so the initializer of a global in another source file
// can't count on finding them ready.
extern const GameAsset GameResUpdateUI;
extern const GameAsset Dating;
extern const GameAsset EarnChipsPopup;
extern const GameAsset PlayerHeadPicUI;
extern const GameAsset MoreGamesRecommen;
extern const GameAsset GameSetUI;
extern const GameAsset QuitUI;
extern const GameAsset GameRateUI;
extern const GameAsset BuyCoinAndDiamon;
extern const GameAsset PlayerUpLevelUI;
extern const GameAsset RewardMessageBox;
extern const GameAsset PlayerChangeNameUI;
extern const GameAsset InvitCodeUiCtrl;
extern const GameAsset InvitRewardUI;
extern const GameAsset TipManagerUI;
extern const GameAsset NewVersionApkTipUi;
extern const GameAsset DailyChallengeRewardUI;
extern const GameAsset SpecilBingoYazhuUI;
extern const GameAsset BingoShopUI;
extern const GameAsset BingoRuluerUI;
extern const GameAsset BingoRuluerUI_new;
extern const GameAsset ClassBingoLevelSelect;
extern const GameAsset ClassBingoYaZhuUI;
extern const GameAsset DailyBounsUI;
extern const GameAsset HaveBigLevelOpenTipUI;
extern const GameAsset DailyChanllengeUI;
extern const GameAsset SpecilBingoSummaryUI;
extern const GameAsset ClassBingoSummaryUI;
extern const GameAsset PlazzHomeUI;
extern const GameAsset PlazzRewardUI;
extern const GameAsset PlayerDetailInfoUI;
extern const GameAsset OtherDetailInfoUI;
extern const GameAsset OtherDetailInfoNoPublicUI;
extern const GameAsset BesideTheListUI;
extern const GameAsset TopRewardTipUI;
extern const GameAsset FriendsUI;
extern const GameAsset SelectGiftUI;
extern const GameAsset GapHintUI;

/// The room of the chosen level. The room router fills it in before a room opens.
extern GameAsset GameMain;

}  // namespace UITypeDefine

/// The keys of the configuration texts.
namespace GameAssetDefine {
// These three share one folder, so the asset name alone tells them apart.
extern const GameAsset BingoRulerDataConfig;
extern const GameAsset BingoToolsConfigAsset;
extern const GameAsset BingoTaskConfigAsset;
}  // namespace GameAssetDefine
