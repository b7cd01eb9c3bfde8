#pragma once

#include <map>
#include <string>

#include "core/catalogues/game_play_type.h"
#include "core/catalogues/project_message.h"
#include "core/singleton.h"

/// In pack mode the levels are not installed with the game: this finds out whether one is on the device, and
/// downloads it.
class GameLevelResCtrl : public SingleObject<GameLevelResCtrl> {
 public:
  /// As "bingo_level_class_3".
  static std::string GetLevelResName(GamePlayType type, int level);
  /// Always true in built-in mode.
  static bool LevelFileIsExesit(GamePlayType type, int level);

  /// Returns the download's package id, or -1 when that level is being downloaded already. `done` gets whether the
  /// pack has arrived, and `progress` a fraction.
  int DownLoadLevelRes(GamePlayType type, int level, Action<bool> done, Action<float> progress = {});
  bool IsLoading(GamePlayType type, int level) const;

  /// What `BingoCommonFunction::DoDownLoadLevel` copies to show the percentage, in its text "Value". The lobby sets it.
  static inline Ref<Object> progressTemplate;

 private:
  void Awake() override;
  void OnDownLoadPackageUpdate(const PackageProgress& update);

  /// The package ids of the running downloads, by play type and level.
  std::map<std::pair<GamePlayType, int>, int> downloadList;
  std::map<int, Action<float>> progressChangeCalls;
};

namespace BingoCommonFunction {
/// Downloads a level, with its percentage shown under `parent` at a place in the world. Without a network `finish`
/// gets false at once; for a level that is being downloaded already it is never called.
void DoDownLoadLevel(GamePlayType type, int level, const Ref<Object>& parent, Vec3 position, Action<bool> finish);
}  // namespace BingoCommonFunction
