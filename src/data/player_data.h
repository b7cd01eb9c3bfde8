#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/json.h"
#include "engine/draw/sprite.h"

/// The values of a record's `logintype`. `Linked` is a social-network login.
enum UserType { Guest = 1, Linked = 2 };

/// The account record: the player's own, or the summary of another player. `PlayerGlobalData` has setters that save.
struct PlayerData {
  /// The current account's record, read from the per-user store on first use.
  static PlayerData& i();
  /// Does nothing unless the record has been read.
  static void Save();
  /// Forgets the record, so that its next use reads it again.
  static void Destroy();

  /// As it is stored.
  Json ToJson() const;
  /// Takes the stored fields that `stored` has.
  void Read(const Json& stored);
  /// Takes the fields that a user table of the server has.
  void ReadUserTable(const Json& user);

  /// The account's secret: the device id for a guest. Never show, log or pass it to another player.
  std::string uniqueId;
  /// The public id on the server; empty until registered.
  std::string gameId;
  std::string inviteCode;
  /// Who invited this player, if anyone.
  std::string invitePeople;
  /// Invite rewards not yet collected.
  int inviteReward = 0;
  std::string name;
  std::string eamil;
  /// The number of a built-in head picture, or "-1" for the player's photo.
  std::string heapicPath = "15";
  int gender = 1;
  int logintype = UserType::Guest;
  std::string firstLoginTime;
  int64_t coinCount = 10000;
  int64_t diamonCount = 300;
  int level = 1;
  /// Experience toward the next level.
  int xpCount = 0;
  int keyCount = 10;
  /// The power-up inventory, as JSON.
  std::string power;
  int specilPass = 0;
  std::string classPass;
  int viplevel = 0;
  int vipXpCount = 0;
  bool isReoveAd = false;
  /// Counts local changes. After a login, whichever of the device and the server has the higher one wins.
  int version = 1;

  // Never stored.
  SpriteRef headSprite;
  bool isLogin = false;
};

/// The player's statistics and privacy switches. It is read and saved like `PlayerData`.
struct PlayerDeatilData {
  static PlayerDeatilData& i();
  static void Save();
  static void Destroy();

  Json ToJson() const;
  /// Takes the stored fields that `stored` has.
  void Read(const Json& stored);

  int Totalbingos = 0;
  int Cardsplayed = 0;
  /// Timed bonuses collected.
  int Hoursbonus2 = 0;
  int Dailychallengebonus = 0;
  int Completedpuzzles = 0;
  int Friends = 0;
  int Likes = 0;
  /// Strangers may see the full profile.
  bool Publicinfo = true;
  bool Allowaddfirend = true;
  int OpenThemeCount = 2;
};

/// Another player, as the bingo feed gets them.
struct UserBaseInfo {
  static std::optional<UserBaseInfo> HashTableToBaseInfo(const Json& table);
  static Json BaseInfoToHashTable(const std::optional<UserBaseInfo>& info);

  std::string UniqueId;
  std::string GameId;
  std::string Name;
  std::string HeadPic;
  int UserType = 0;
};
