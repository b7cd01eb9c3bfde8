#pragma once

#include "core/catalogues/game_play_type.h"
#include "data/record_store.h"

/// A finished round.
struct PlayGameRecoder : BingoDataBase {
  static constexpr char dataBaseName[] = "PlayGameRecoder";

  static void InserData(GamePlayType type, int level, int smallLevel, int cardCount, int bingoCount, bool isSave);
  static RecordList<PlayGameRecoder> GetAllDontAnsyToServerRecoder();
  static void Save();

  void ReadLine(ByteBuffer& buffer) override;
  void WriteLine(ByteBuffer& buffer) const override;

  GamePlayType levelType = GamePlayType::None;
  int level = 0;
  int smallLevel = 0;
  int cardCount = 0;
  int bingoCount = 0;
  /// Reported to the server; never set by this game.
  bool isAnsyToServer = false;
};

/// Something the player did. The daily bonus and the daily tasks count these.
struct PlayerEventRcoder : BingoDataBase {
  static constexpr char dataBaseName[] = "PlayerEventRcoder";

  /// Stored by value and sent by name.
  enum class PlayerEvent {
    None,
    UsePower,
    LevelUp,
    BuySomeThing,
    CompletedPlazz,
    IniviteFirend,
    WinBingo,
    GetDailyTaskReward,
    CollectedDailyBounds,
    Hoursbonus2,
    OpenTheme,
    ShareGame,
    PlayARounderGame,
  };

  static void InserData(PlayerEvent event, const std::string& data, bool isSave);
  /// The same at a time that has passed: for an event whose record a kill kept from being written.
  static void InserData(PlayerEvent event, const std::string& data, bool isSave, DateTime time);
  /// Records a purchase and reports it to the server.
  static void InserBuySomeThing(int type, const std::string& goodsId);
  static RecordList<PlayerEventRcoder> GetEventsByType(PlayerEvent event);
  /// Removes the events that are more than `days` old.
  static void Delete(int days);
  /// Also writes the events that were added without saving.
  static void Save();

  void ReadLine(ByteBuffer& buffer) override;
  void WriteLine(ByteBuffer& buffer) const override;

  PlayerEvent eventType = PlayerEvent::None;
  std::string data;
};

using PlayerEvent = PlayerEventRcoder::PlayerEvent;
std::string ToString(PlayerEvent event);
std::optional<PlayerEvent> PlayerEventFromName(std::string_view name);

/// A like given to another player, or a rejection received from one. The kinds are those of `ConstDefine`.
struct RelationRecoder : BingoDataBase {
  static constexpr char dataBaseName[] = "RelationRecoder";

  static void AddRelation(const std::string& gameId, int relation);
  static RecordList<RelationRecoder> GetRelations(int relation);
  static RecordList<RelationRecoder> GetRelations(int relation, const std::string& gameId);
  /// Remove the records of a kind that are at least so many hours, or calendar days, old.
  static void DeleteRelation(int relation, int hours);
  static void DeleteRelationForDay(int relation, int days);
  static void SaveData();

  void ReadLine(ByteBuffer& buffer) override;
  void WriteLine(ByteBuffer& buffer) const override;

  std::string gameid;
  int relation = 0;
};
