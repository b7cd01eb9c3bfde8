#pragma once

#include <string>

/// Names of shared resources, game tables and web commands.
namespace ProjectContString {

inline constexpr char headPicTempImageName[] = "headpic.jpg";
inline constexpr char levelIconBundleName[] = "Sprite/LevelIconSprite/";
inline constexpr char moreGameIconBundleName[] = "Sprite/MoreGames/";
inline constexpr char localHeadPicBundleName[] = "Sprite/HeadPic/";
inline constexpr char BingoYazhuConfig[] = "BingoYazhuData";
inline constexpr char OpenBoxData[] = "OpenBoxData";
inline constexpr char PlayerLevelUpData[] = "PlayerLevelUpData";
inline constexpr char GameLevelConfig[] = "GameLevelConfig";
inline constexpr char cmd_UpLoadHeadPic[] = "uppic";
inline constexpr char cmd_GetHeadPic[] = "getpic";
inline constexpr char cmd_UpLoadPlazzData[] = "upplazz";
inline constexpr char cmd_GetPlazzData[] = "getplazz";
inline constexpr char cmd_CheckApkVesion[] = "ckvr";

/// The folder of the current player's own photo. Defined beside the player record.
std::string HeadPicDir();
std::string GetHeadPicDirByUse(const std::string& userId);

}  // namespace ProjectContString

/// Names used by rounds and rooms: packs, templates, clips, cache keys and sounds.
namespace BingoContString {

inline constexpr char resPath[] = "Bingo/";
inline constexpr char leveResPath[] = "Bingo/level/";
inline constexpr char specilMapPrefabPath[] = "Bingo/Common/Map/Specil/";
inline constexpr char smallIconsBundle[] = "Sprite/SmallIcons/";
inline constexpr char commimageBundleName[] = "Bingo/CommImage/";
inline constexpr char iconSelectEffect[] = "Bingo/Effect/IconEffect/";
inline constexpr char classBingoLevelSprite[] = "Bingo/CommImage/ClassLevelSprite/";
inline constexpr char classLevelPrefix[] = "Bingo_level_Class_";
inline constexpr char specilLevelPrefix[] = "Bingo_level_Specil_";
inline constexpr char classBingoGameMainName[] = "ClassBingo";
inline constexpr char classBingoLevelSelectName[] = "LevelContent";
inline constexpr char specilBingoLevelIconsName[] = "SpecilBingoLevelIcons";
inline constexpr char specilBingoGameMainName[] = "Corvantis";
inline constexpr char rulerContentPrefabName[] = "RulerContent";
inline constexpr char shopingSmallIcon[] = "ShopingSmallIcons";
inline constexpr char useToolsTipsText[] = "UseToolsTips";
inline constexpr char ani_IconAddFlyAni[] = "IconAddFlyAni";
inline constexpr char ani_IconAndTextAddFlyAni[] = "IconAndTextAddFlyAni";
inline constexpr char ani_TextAddFlyAni[] = "TextAddFlyAni";
inline constexpr char ani_TypeIconCreate[] = "TypeIconCreate";
inline constexpr char ani_HeadPicIdie[] = "HeadPic";
inline constexpr char ani_HeadPicJump[] = "HeadPicJump";
inline constexpr char classBingo2OtherHeadpicName[] = "otherHeadpic.jpg";
inline constexpr char class_5_alphabetAtlasName[] = "alphabet";
inline constexpr char playerHeadPicCachePrefix[] = "headPicCache_";
inline constexpr char playerDetailPrefix[] = "playerDeatil_";
inline constexpr char numberSoundBundle[] = "Sound/numbers/";
inline constexpr char commonSoundBundle[] = "Sound/";

// The keys under which the server knows the currencies.
inline constexpr char S2C_Coin[] = "Coin";
inline constexpr char S2C_Diamon[] = "Diamon";
inline constexpr char S2C_Key[] = "Key";
inline constexpr char S2C_Power[] = "Power";

// Sounds.
inline constexpr char sf_321go[] = "321go";
inline constexpr char sf_add_balls[] = "add_balls";
inline constexpr char sf_background[] = "background";
inline constexpr char sf_bingo[] = "bingo";
inline constexpr char sf_collect_now[] = "collect_now";
inline constexpr char sf_click[] = "click";
inline constexpr char sf_close_menu[] = "close_menu";
inline constexpr char sf_daub[] = "daub";
inline constexpr char sf_daub_coin[] = "daub_coin";
inline constexpr char sf_daub_xp[] = "daub_xp";
inline constexpr char sf_daub_chest[] = "daub_chest";
inline constexpr char sf_daub_wrong[] = "daub_wrong";
inline constexpr char sf_level_up[] = "level_up";
inline constexpr char sf_open_chest[] = "open_chest";
inline constexpr char sf_powerup_use[] = "powerup_use";
inline constexpr char sf_rocket[] = "rocket";
inline constexpr char sf_round_over[] = "round_over";
inline constexpr char sf_spe_2_ice[] = "spe_2_ice";
inline constexpr char sf_spe_3_games[] = "spe_3_games";
inline constexpr char sf_spe_4_frog[] = "spe_4_frog";
inline constexpr char sf_spe_5_papaw[] = "spe_5_papaw";
inline constexpr char sf_spe_6_puzzle[] = "spe_6_puzzle";
inline constexpr char sf_spe_7_much[] = "spe_7_much";
inline constexpr char sf_spe_8_start[] = "spe_8_start";
inline constexpr char sf_spe_8_run[] = "spe_8_run";
inline constexpr char sf_spe_9_rose[] = "spe_9_rose";
inline constexpr char sf_spe_10croco[] = "spe_10croco";
inline constexpr char sf_spe_10_gorilla[] = "spe_10_gorilla";
inline constexpr char sf_spe_10_sparrow[] = "spe_10_sparrow";
inline constexpr char sf_trip_2_win[] = "trip_2_win";
inline constexpr char sf_trip_5_puzzle[] = "trip_5_puzzle";

/// The folder of the level packs of the current play type; empty when there is none.
std::string levelBundleNamePrefix();

}  // namespace BingoContString

/// Prices, rewards and other tuning numbers.
namespace BingoConfig {
inline constexpr int InviteFirendRewardCount = 15;     // reward for an accepted invitation
inline constexpr int RocketPrice = 3000;               // price of the in-round rocket
inline constexpr int RocketCountForPerBuy = 2;         // rockets per purchase
inline constexpr int SpecilBoundReward = 60;           // themed bonus reward
inline constexpr int DailyChllengeReward = 60;         // daily challenge reward
inline constexpr int WatchZevaAdReward = 5;            // reward for a watched video ad
inline constexpr int InstallAppReward = 1000;          // reward for installing a promoted app
inline constexpr int coinStartUseUnite = 100000;       // coin amounts from this value on are shown with a unit
inline constexpr int diamonStartUseUnite = 10000;      // diamond amounts from this value on are shown with a unit
inline constexpr int AmzRateGameHour = 24;             // hours before the rating prompt on the `Amazon` channel
inline constexpr int GoogleRateGameHour = 72;          // hours before the rating prompt on the `Google` channel
inline constexpr int defaultShowAutoButton = 0;        // default of the auto-daub button setting
inline constexpr int defaultIsHitCallNumber = 0;       // default of the number-hint setting
inline constexpr int showGetBingoPlayerMaxCount = 20;  // entries kept in the bingo feed
inline constexpr int localHeadpicCount = 15;           // number of built-in head pictures
}  // namespace BingoConfig

/// Time units, and the social vocabulary that is shared with the server.
namespace ConstDefine {

// Time units in seconds.
inline constexpr int Minutes = 60;
inline constexpr int Hour = 3600;
inline constexpr int Day = 86400;

// Relation kinds.
inline constexpr int FriendRelation = 1;
inline constexpr int BlackRelation = 2;
inline constexpr int RejectRelation = 3;
inline constexpr int DeleteRelation = 4;
inline constexpr int LikeRelation = 5;

// Player-message content types.
inline constexpr int AddFriend = 1;
inline constexpr int AcceptAddFriend = 2;
inline constexpr int RejectAddFriend = 3;
inline constexpr int RemoveFriend = 4;
inline constexpr int RequestGift = 5;
inline constexpr int AcceptRequestGift = 6;
inline constexpr int RejectRequestGift = 7;
inline constexpr int SendGift = 8;
inline constexpr int AcceptSendGift = 9;
inline constexpr int RejectSendGift = 10;
inline constexpr int LikeMessage = 11;
inline constexpr int ChatMessage = 12;

// Message kinds.
inline constexpr int OnlyRead = 1;
inline constexpr int ReadAndOperation = 2;
inline constexpr int JustNotification = 3;

// Message states.
inline constexpr int WaitRead = 1;
inline constexpr int AlreadyRead = 2;
inline constexpr int WaitOperation = 3;
inline constexpr int Operationed = 4;

}  // namespace ConstDefine
