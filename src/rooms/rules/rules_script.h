#pragma once

#include <map>
#include <vector>

#include "core/catalogues/game_play_type.h"
#include "core/json.h"

/// What the hand daubs in one level's demonstration.
struct RulerBingoDataItem {
  /// The cells in order, counted from 1.
  std::vector<int> selectNodeIndex;
  /// The special types of the first of those cells. What they mean is up to the demonstration.
  std::vector<int> nodeSpecilType;
};

/// Reads the demonstrations' scripts from "RulerConfig", once for each play type.
namespace RulerBingoDataManager {

using Scripts = std::map<int, RulerBingoDataItem>;

/// The script of a level of the current play type, by default of the current level; null when it has none.
const RulerBingoDataItem* GetRulerData(int level = -1);
/// One play type's scripts by level. A malformed one is logged and left out.
Scripts ReadScripts(const Json& levels);

}  // namespace RulerBingoDataManager
