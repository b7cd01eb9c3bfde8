/*
 * Gives the screen and configuration keys their values, each a pack path followed by an asset
 * name. GameAsset::Key() joins the two with no separator, so QuitUI is kept under
 * "Prefabs/QuitUIQuitUI". The constants' own names are free to differ from the strings, as Dating
 * and "DaTing" do, and only the strings reach the loader. The extern declarations in the included
 * header give these const objects external linkage; without them each would be private to this
 * source file.
 */
#include "core/catalogues/screen_keys.h"

namespace UITypeDefine {
// Apart from the two invitation keys, each constant screen key has a path that ends in its asset
// name, so renaming such an asset means changing both strings together.
const GameAsset GameResUpdateUI{"Prefabs/GameResUpdateUI", "GameResUpdateUI"};
const GameAsset Dating{"Prefabs/DaTing", "DaTing"};
const GameAsset EarnChipsPopup{"Prefabs/EarnChipsPopup", "EarnChipsPopup"};
const GameAsset PlayerHeadPicUI{"Prefabs/PlayerHeadPicUICtrl", "PlayerHeadPicUICtrl"};
const GameAsset MoreGamesRecommen{"Prefabs/MoreGameUI", "MoreGameUI"};
const GameAsset GameSetUI{"Prefabs/BingoSet", "BingoSet"};
const GameAsset QuitUI{"Prefabs/QuitUI", "QuitUI"};
const GameAsset GameRateUI{"Prefabs/RateGameUI2", "RateGameUI2"};
const GameAsset BuyCoinAndDiamon{"Prefabs/BuyCoinAndDiamonShopUI", "BuyCoinAndDiamonShopUI"};
const GameAsset PlayerUpLevelUI{"Prefabs/PlayerUpLevel", "PlayerUpLevel"};
const GameAsset RewardMessageBox{"Prefabs/RewardMessageBox", "RewardMessageBox"};
const GameAsset PlayerChangeNameUI{"Prefabs/PlayerInputNameUI", "PlayerInputNameUI"};
// Here the path is only the shared folder and the asset name carries the rest, so Key() gives
// "PrefabsPrefabs/Common/InvitCodeUiCtrl". This key and the next have the same abName and differ
// by assetName alone.
const GameAsset InvitCodeUiCtrl{"Prefabs", "Prefabs/Common/InvitCodeUiCtrl"};
const GameAsset InvitRewardUI{"Prefabs", "Prefabs/Common/InvitRewradUI"};
const GameAsset TipManagerUI{"Prefabs/TipManagerUI", "TipManagerUI"};
const GameAsset NewVersionApkTipUi{"Prefabs/NewVersionApkTipUi", "NewVersionApkTipUi"};
const GameAsset DailyChallengeRewardUI{"Prefabs/DailyChallengeRewardUI", "DailyChallengeRewardUI"};
const GameAsset SpecilBingoYazhuUI{"Bingo/Common/CommonUI/SpecilBingoYaZhu", "SpecilBingoYaZhu"};
const GameAsset BingoShopUI{"Bingo/Common/CommonUI/BingoShopUI", "BingoShopUI"};
const GameAsset BingoRuluerUI{"Bingo/Common/CommonUI/BingoRuler", "BingoRuler"};
const GameAsset BingoRuluerUI_new{"Bingo/Common/CommonUI/BingoRuler_new", "BingoRuler_new"};
const GameAsset ClassBingoLevelSelect{"Bingo/Common/CommonUI/ClassLevelSelect", "ClassLevelSelect"};
const GameAsset ClassBingoYaZhuUI{"Bingo/Common/CommonUI/ClassBingoYaZhu", "ClassBingoYaZhu"};
const GameAsset DailyBounsUI{"Bingo/Common/CommonUI/DailyBounsUI", "DailyBounsUI"};
const GameAsset HaveBigLevelOpenTipUI{"Bingo/Common/CommonUI/TipHaveBigLeveoOpen", "TipHaveBigLeveoOpen"};
const GameAsset DailyChanllengeUI{"Bingo/Common/CommonUI/DailyChallengeUI", "DailyChallengeUI"};
const GameAsset SpecilBingoSummaryUI{"Bingo/Common/CommonUI/SpecilBingoSummary", "SpecilBingoSummary"};
const GameAsset ClassBingoSummaryUI{"Bingo/Common/CommonUI/ClassBingoSummary", "ClassBingoSummary"};
const GameAsset PlazzHomeUI{"Bingo/Common/CommonUI/PlazzHomeUI", "PlazzHomeUI"};
const GameAsset PlazzRewardUI{"Bingo/Common/CommonUI/PlazzRewardUI", "PlazzRewardUI"};
const GameAsset PlayerDetailInfoUI{"Bingo/Common/CommonUI/PlayerDetailInfoUI", "PlayerDetailInfoUI"};
const GameAsset OtherDetailInfoUI{"Bingo/Common/CommonUI/OtherDetailInfoUI", "OtherDetailInfoUI"};
const GameAsset OtherDetailInfoNoPublicUI{"Bingo/Common/CommonUI/OtherDetailInfoNoPublicUI",
                                          "OtherDetailInfoNoPublicUI"};
const GameAsset BesideTheListUI{"Bingo/Common/CommonUI/BesideTheLineListUI", "BesideTheLineListUI"};
const GameAsset TopRewardTipUI{"Bingo/Common/CommonUI/TopRewardTipUI", "TopRewardTipUI"};
const GameAsset FriendsUI{"Bingo/Common/CommonUI/FriendsUI", "FriendsUI"};
const GameAsset SelectGiftUI{"Bingo/Common/CommonUI/SelectGiftUI", "SelectGiftUI"};
const GameAsset GapHintUI{"Prefabs/Common/GapHintUI", "GapHintUI"};
// Not const, and both parts are empty until a room is assigned. Until then Key() is an empty
// string, which EqualsKey matches with nothing.
GameAsset GameMain;
}  // namespace UITypeDefine

namespace GameAssetDefine {
// The trailing slash is needed because Key() adds none: "GameData/" and "RulerConfig" give
// "GameData/RulerConfig".
const GameAsset BingoRulerDataConfig{"GameData/", "RulerConfig"};
const GameAsset BingoToolsConfigAsset{"GameData/", "ToolsConfig"};
const GameAsset BingoTaskConfigAsset{"GameData/", "TaskConfig"};
}  // namespace GameAssetDefine
