#pragma once

#include "core/json.h"
#include "core/singleton.h"
#include "data/history_records.h"

/// Keeps the player's records on the device and on the server in step, and records and reports what the player does.
/// "C2S" sends and "S2C" receives. A key that the server's table lacks leaves the local value as it is.
class PlayerDataManager : public SingleObject<PlayerDataManager> {
 public:
  /// After a login: pulls when the server's version is the higher one, and otherwise, ties included, pushes.
  void SyncByVersion(const Json& user, const Json& detail);
  /// The push. Does nothing unless connected and logged in.
  void Do_C2S_Aync();
  /// The pull. `callback` runs when the puzzle download has ended, well or not.
  void Do_S2C_Sync(const Json& user, const Json& detail, Action<> callback = {});

  /// These two do not save.
  void SyncS2C_UserData(const Json& user);
  void UpdateLikeCount(const Json& detail);
  void SyncS2C_UserDetail(const Json& detail);
  /// `callback` gets 1 when the local puzzles were replaced, otherwise 0.
  void SyncS2C_PlazzData(const std::string& uniqueId, const std::string& gameId, Action<int> callback);

  void SyncC2S_UserDetail();
  /// Sends the currencies and power-ups, when logged in.
  void SyncC2S_UserBaseData();
  void SyncC2S_PlazzData();

  /// The progress through the levels, as the text that the server keeps.
  std::string EncodeClassPass() const;
  void DecodeClassPss(const std::string& text);

  /// These two count, record and report, and raise the version. The caller saves the player's records.
  void SavePlayerEvent(PlayerEvent event, const std::string& data, bool isSave);
  void SavePlayerPlayRecoder(GamePlayType type, int level, int smallLevel, int cardCount, int bingoCount, bool isSave);

  void ChangePlayerData(PlayerEvent event, const std::string& data);
  static bool CheckNeedSyncToServer(PlayerEvent event);
  void SendPlayerEventMessage(PlayerEvent event, const std::string& data);
  void RealSavePlayerEvent() { PlayerEventRcoder::Save(); }
  /// Drops the events and rounds that are more than 30 days old.
  void UpdateDetailData();
};
