#pragma once

/// The keys of stored values. Players' files hold these texts, so none may ever change or be reused.
namespace SampleDataKey {

// In the per-user store (`AccountDataManager`).
inline constexpr char playerDatakey[] = "datakey_1";        // the player record, JSON
inline constexpr char playerDetailkey[] = "datakey_2";      // the statistics, JSON
inline constexpr char playerPalyTimesKey[] = "datakey_15";  // starts of the game
inline constexpr char PlayerGameRateStateKey[] = "datakey_16";
inline constexpr char playerGameRateLastKey[] = "datakey_17";
inline constexpr char playerInstallAppTimeKey[] = "datakey_20";
inline constexpr char playerPlayCurrentLevelTimeskey[] = "datakey_21";  // entries per level, JSON
inline constexpr char PlayerHeadPicNetWorkPathkey[] = "datakey_27";     // entries into any level
inline constexpr char bingoIsAutoSelectNumberKey[] = "datakey_30";      // auto-daub on
inline constexpr char bingoPlayerLastCardCountKey[] = "datakey_31";
inline constexpr char classBingoSamllLevelPassCountKey[] = "datakey_37";  // small levels passed, JSON
inline constexpr char openLevelCountKey[] = "datakey_38";
inline constexpr char playerLevelUpNeedPlayGameTimeskey[] = "datakey_41";
inline constexpr char bingoCountDownTimeLevelKey[] = "datakey_42";
inline constexpr char specilBingoProbaility[] = "datakey_43";  // the win schedule
inline constexpr char canPlayEffectSoundkey[] = "datakey_100";
inline constexpr char canPlayMusiceSoundkey[] = "datakey_101";
inline constexpr char IsShowAutoSelectButton[] = "datakey_102";
inline constexpr char bingoCanNumberHitkey[] = "datakey_103";  // number hints on
inline constexpr char PlayerSexTypeKey[] = "datakey_104";
inline constexpr char isCanNotification[] = "datakey_105";
inline constexpr char callnumberSpeed[] = "datakey_106";
inline constexpr char UseToolsTipHande[] = "datakey_10000";  // power-up hint shown
inline constexpr char HaveSpecilBingoOpenNewBigLevel[] = "datakey_10001";
inline constexpr char HaveClassBingoOpenNewBigLevel[] = "datakey_10002";
inline constexpr char HaveNewBigLevelOpen[] = "datakey_10003";
inline constexpr char ClassBingo2OtherHeadPicIndex[] = "datakey_11002";
inline constexpr char classBingo8JackpotCount[] = "datakey_11003";
inline constexpr char handledMessagesKey[] = "datakey_12002";  // player messages acted on, JSON
inline constexpr char promisedRewardsKey[] = "datakey_12003";  // rewards earned but not yet paid, JSON
// The store's order ids of granted purchases, JSON, and when the daily bonus was last granted, in ticks.
inline constexpr char grantedOrdersKey[] = "datakey_12010";
inline constexpr char dailyBonusCollectedKey[] = "datakey_12011";
inline constexpr char dailyTasksPaidKey[] = "datakey_12012";  // when the daily tasks' reward was last owed, in ticks
inline constexpr char openGiftsKey[] = "datakey_12100";       // gifts sent and asked for, not yet answered, JSON
inline constexpr char likesReceivedKey[] = "datakey_12101";   // who has liked the player today, JSON
inline constexpr char outgoingGiftsKey[] = "datakey_12102";   // gifts and answers not yet sent, JSON
inline constexpr char inviteCodeSentKey[] = "datakey_12103";  // 1 while an invite code's reply is awaited
inline constexpr char takenGiftsKey[] = "datakey_12104";      // the ids of gifts taken or refused, JSON

// In the device's `Preferences`.
inline constexpr char GustLoginGameId[] = "datakey_11004";       // the guest's game id
inline constexpr char GustPlayerFaceBookId[] = "datakey_11005";  // the linked account's id
inline constexpr char IsCopyGustDatatoFaceBooked[] = "datakey_11006";
inline constexpr char FaceBookLoginMessage[] = "datakey_11007";  // the saved login
inline constexpr char localExtraResVession[] = "datakey_11009";  // app version last extracted
inline constexpr char localResVestion[] = "datakey_11010";       // resource version

// Reserved: nothing reads or writes these.
inline constexpr char PlayerCoinCountkey[] = "datakey_10";
inline constexpr char PlayerXpNumberKey[] = "datakey_11";
inline constexpr char PlayerCurrentLevelKey[] = "datakey_12";
inline constexpr char PlayerDiamonCountKey[] = "datakey_13";
inline constexpr char PlayerBuyRemoveAdKey[] = "datakey_19";
inline constexpr char playerNowPassGamelevelKey[] = "datakey_22";
inline constexpr char playerHeadPicUseIndexKey[] = "datakey_23";
inline constexpr char PlayerNameStringKey[] = "datakey_24";
inline constexpr char PlayerNowPlayGameTimesKey[] = "datakey_25";
inline constexpr char PlayerNetworkMackAddrKey[] = "datakey_26";
inline constexpr char PlayerInvitCodeStringkey[] = "datakey_28";
inline constexpr char PlayerInvitPeopleStringkey[] = "datakey_29";
inline constexpr char playerNowHaveKeyCountKey[] = "datakey_39";
inline constexpr char PlayerGameToolsDataKey[] = "datakey_40";
inline constexpr char countdownTimesLevel[] = "datakey_107";
inline constexpr char LastRefuceVersion[] = "datakey_11008";
inline constexpr char WatchVideoTime[] = "datakey_12000";
inline constexpr char FriendsList[] = "datakey_12001";

}  // namespace SampleDataKey
