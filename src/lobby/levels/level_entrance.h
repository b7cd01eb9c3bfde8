#pragma once

#include "core/catalogues/game_play_type.h"
#include "data/tables/table_rows.h"
#include "engine/scene/component.h"

/// Base of the lobby's lists of levels: the way from an item into its level, by way of a download if need be.
class LevelEntrance : public Component {
 public:
  /// Fades the item's image from one colour to another.
  void SetLevelItemColor(const Ref<Object>& item, Color startColor, Color targetColor);
  static Color GetColor(bool open) { return open ? kWhite : _lockColor; }

 protected:
  static inline const Color _lockColor{0.5f, 0.5f, 0.5f, 1};

  static bool PlayerHasReached(const GameLevelConfig& row);
  /// The item's "Lock", with the player level that opens it.
  static void ShowLock(const Ref<Object>& item, const GameLevelConfig& row, bool locked);

  /// Opens the level's bet screen; false when the level was turned away and the lobby stays as it was.
  bool Enter(GamePlayType type, int level);
  /// Dims the item while the pack downloads. Once it has arrived, runs `again` if the player is still waiting; when it
  /// cannot arrive, says so, and leaves trying again to the player's next tap.
  void Download(GamePlayType type, int level, const Ref<Object>& item, Action<> again);

 private:
  /// A download that ends after another level was entered must not change the level under its bet screen.
  int m_Entries = 0;
};
