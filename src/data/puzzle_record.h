#pragma once

#include "core/catalogues/game_play_type.h"
#include "data/record_store.h"

/// The pieces that the player owns of one room's puzzle. The whole file travels to and from the server.
struct PlazzRecoder : BingoDataBase {
  static constexpr char dataBaseName[] = "BingoPlazzRecoder";

  /// Null when there is none.
  static std::shared_ptr<PlazzRecoder> GetRecoder(GamePlayType type, int level, int smallLevel);
  /// When there is none, one with `pieceCount` missing pieces is created and saved.
  static std::shared_ptr<PlazzRecoder> GetNowRecoder(GamePlayType type, int level, int smallLevel, int pieceCount);
  static void InserData(const std::shared_ptr<PlazzRecoder>& record, bool isSave);
  static void SaveData();

  static std::string plazzDBFilePath();
  /// The bytes of the current account's file, if it has one.
  static std::optional<std::string> GetPlazzData();
  /// Replaces an account's file. Returns false, and changes nothing, unless `bytes` are puzzle records.
  static bool RestPlazzData(const std::string& userId, const std::string& bytes);

  /// Does nothing for a piece that the puzzle lacks.
  void UpdateLine(int piece, bool isOwned, bool isSave);
  int plazzCount() const { return static_cast<int>(plazzData.size()); }
  int nowGetPlazzCount() const { return static_cast<int>(std::ranges::count(plazzData, true)); }

  void ReadLine(ByteBuffer& buffer) override;
  void WriteLine(ByteBuffer& buffer) const override;

  GamePlayType gameType = GamePlayType::None;
  int level = 0;
  int smallLevel = 0;
  /// The reward for completing it has been given.
  bool isReward = false;
  /// Whether each piece is owned.
  std::vector<bool> plazzData;
};
