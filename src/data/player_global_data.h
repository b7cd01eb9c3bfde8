#pragma once

#include <string>
#include <vector>

#include "core/catalogues/game_play_type.h"
#include "core/date_time.h"
#include "data/player_data.h"
#include "data/tables/table_rows.h"
#include "engine/scene/component.h"

class Image;

/// The player's state as the screens read and change it, and the figures of the round being played. Every setter
/// saves at once. Main thread only.
struct PlayerGlobalData {
  PlayerGlobalData() = delete;

  // The round being played.

  static inline int getCoinForNowBureau = 0;
  static inline int getXpForNowBureau = 0;
  static inline int getDiamonForNowBureau = 0;
  /// Sets the three winnings above to 0.
  static void ResetOnGameStart();
  static inline int gameNowPlayTypeLevel = 1;
  static inline int gameNowPlaySmallLevel = 0;
  /// The pack folder of the level being played.
  static std::string levelBundleName();

  // This run.

  static inline int nowPlayeLevel = 1;
  /// Rounds played.
  static inline int nowTimeIntoGamePlayTimes = 0;
  static inline bool FirstLoginBanInsterAds = false;
  static inline Vec3 localToWorldRate{1};

  static constexpr int bigLevelHaveSmallLevelCount = 10;
  /// Seconds that a screen, and a secondary one, takes to open.
  static constexpr float openUIUseTime = 1;
  static constexpr float openSecodeUiUseTime = 0.3f;
  static inline const Color transparent{1, 1, 1, 0};

  // The player record.

  static std::string PlayerName() { return PlayerData::i().name; }
  static void SetPlayerName(const std::string& name);
  /// The name to show: shortened when long, and made up and stored when there is none.
  static std::string GetPlayerName();
  static int PlayerCurrentLevel() { return PlayerData::i().level; }
  /// A level from a file or the server, held between 1 and the highest that the level table reaches, so that the
  /// first rooms are always open.
  static int HeldLevel(int level);
  static void SetPlayerCurrentLevel(int level);
  static int PlayerXpNumber() { return PlayerData::i().xpCount; }
  static void SetPlayerXpNumber(int xp);
  static std::string invitPeople() { return PlayerData::i().invitePeople; }
  static void SetInvitPeople(const std::string& inviter);
  static std::string invitCode() { return PlayerData::i().inviteCode; }
  static void SetInvitCode(const std::string& code);
  static std::string UniqueId() { return PlayerData::i().uniqueId; }
  static void SetUniqueId(const std::string& id);
  /// 1 or 0.
  static int playerBuyRemoveAd() { return PlayerData::i().isReoveAd ? 1 : 0; }
  static void SetPlayerBuyRemoveAd(int bought);

  // Currencies, which never go below 0. With `isSendMessage` the change is posted on the bus, for the top bar.

  static int64_t PlayerCoinCount() { return PlayerData::i().coinCount; }
  static void SetPlayerCoinCount(int64_t count);
  static void ChanageCoin(int count, bool isSendMessage);
  static int64_t PlayerDiamonCount() { return PlayerData::i().diamonCount; }
  static void SetPlayerDiamonCount(int64_t count);
  static void ChangeDiamon(int count, bool isSendMessage);

  // The head picture.

  /// The number of a built-in picture, or "-1" for the player's photo.
  static std::string playerUseHeadPicIndex() { return PlayerData::i().heapicPath; }
  static void SetPlayerUseHeadPicIndex(const std::string& choice);
  /// The picture once it has been loaded; assign to it to replace it. It is not stored.
  static SpriteRef& headPicSprite() { return PlayerData::i().headSprite; }
  /// Shows the player's picture on an image; a photo arrives in a later frame.
  static void SetHeadPicSprite(const Ref<Image>& image);
  /// The last built-in picture stands in for a number that names none.
  static SpriteRef LoadLocalHeadPic(int index, const Ref<Living>& owner);

  // Values with keys of their own in the per-user store.

  static int IntoGameTimes();
  static void SetIntoGameTimes(int times);
  static int PlayerIntoLevelAllTimes();
  static void SetPlayerIntoLevelAllTimes(int times);
  static int PlayerSexType();
  static void SetPlayerSexType(int type);
  static int gameRateState();
  static void SetGameRateState(int state);
  static int gameRateLastLevel();
  static void SetGameRateLastLevel(int level);
  /// In decimal ticks; empty until it is set.
  static std::string playerInstallAppTime();
  static void SetPlayerInstallAppTime(const std::string& ticks);
  static TimeSpan playerInstallTimeForNow();
  /// This one belongs to the device, not to the account.
  static int TapjoyReward();
  static void SetTapjoyReward(int count);

  // Values for each level, kept together under one key of the store.

  static std::string GetPlayerSaveDataKey(GamePlayType type, int level, int smallLevel);
  static Json GetPlayerSaveData(const std::string& key, const Json& fallback, GamePlayType type, int level,
                                int smallLevel);
  static void SavePlayerData(const std::string& key, const Json& value, GamePlayType type, int level, int smallLevel);
  /// Entries into the level being played.
  static int playerIntoCurrentLevelTimes();
  static void SetPlayerIntoCurrentLevelTimes(int times);

  // The rooms.

  static const std::vector<GameLevelConfig>& levelConfigs();
  /// The rooms of a play type; for `None`, those of both.
  static std::vector<GameLevelConfig> GetLevelConfigs(GamePlayType type);
  /// Null when there is no such room.
  static const GameLevelConfig* GetLevelConfig(int gameLevel, GamePlayType type);

  // The player's level. An argument of -1 stands for the current value.

  /// What it takes to reach `level`; null when the table has no row for it.
  static const PlayerLevelUpData* GetPlayerLevelUpdata(int level = -1);
  /// 0 when there is no next level.
  static int levelUpNeedXp();
  /// How far the next level is earned by experience and rounds, from 0 to 1; `extra` makes up half when given.
  static float GetLevelProgress(int xp = -1, int times = -1, const Delegate<float()>& extra = {});
  static int GetLevelUpReward(int level) { return level * 20 + 100; }
  /// Raises the level if the experience and `extraCheck` allow it. `callback` is told whether it did.
  static void CheckPlayerLevelUpAndDoThing(Action<bool> callback, const Delegate<bool()>& extraCheck = {});

  // Store links; empty for a channel without a store.

  static std::string appMarketUrl();
  static std::string httpAppMarketUrl();
  /// The sibling game that the quit screen recommends.
  static std::string appQuitReconmentAppUrl();

  // Formatting.

  /// "1,234,567"
  static std::string GetMonoyString(int64_t count, char separator = ',', int groupSize = 3);
  /// The fraction, cut to at most `digits` digits: ".25". Empty when those would all be 0.
  static std::string GetMoneyFloatUnit(float value, int digits);
  /// "2.34M" from `threshold` on, and "2,340,000" below it.
  static std::string GetBigNumberString2(int64_t number, int64_t threshold);
  /// "1.5k" for the format "f1", that is, with one decimal.
  static std::string GetBigNumberString(int number, std::string_view format);
  /// `value` / `rate`, as "1,234.5".
  static std::string GetGetMonoyStringByOther(int64_t value, int rate);
  /// What is left of `total` since `start`, as "01:05:09"; days are not shown.
  static std::string GetShengYuTime(TimeSpan total, DateTime start);
};
