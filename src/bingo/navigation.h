#pragma once

#include <optional>

#include "core/catalogues/game_asset.h"
#include "core/catalogues/game_play_type.h"
#include "core/singleton.h"

/// Leads between the lobby ("Dating"), the bet screens ("Yazhu"), the rooms, the rules and the results.
class GameTypeMannager : public SingleObject<GameTypeMannager> {
 public:
  /// Gets the screen that was opened.
  using Opened = Action<Ref<Object>>;

  static inline GamePlayType& gamePlayType = currentPlayType;

  /// The way in from the lobby: opens the level's bet screen. Without a play type it opens the room itself, and closes
  /// the lobby after the delay. False when the level was turned away at its door and nothing opens.
  bool OpenGameMianByLevel(int level, Opened callback = nullptr, float delay = 0.5f);
  void OpenYazhu(GamePlayType gameType, int level, Opened callback = nullptr);
  void OpenRulerUI(GamePlayType gameType, int level, Opened callback = nullptr);
  /// Leaves the lobby for the room.
  void OpenBingoMainGame(Opened callback = nullptr);
  /// Builds the room ahead, for the bet screen to call while the player chooses.
  void PrepareBingoMainGame();
  void OpenSummrayUI(Opened callback = nullptr);
  void OpenDating(Opened callback = nullptr);
  /// Builds the lobby ahead, for a screen that may well lead there.
  void PrepareDating();
  std::optional<GameAsset> GetSummrayUIAsset() const;

  /// Points the screen key `GameMain` at the level's room.
  void InitGameMain(int level);
  /// Opens the bet screen, if the play type has one.
  bool OprationSpeci(GamePlayType type, int level);
  void OpenGameMain(Opened callback = nullptr);
  void CloseDating();
};
