/*
 * Turns the config into scripts that are checked before a card uses them. GetRulerData loads the
 * current play type's levels when they are first needed, keeps them in rulerDatas and hands out
 * pointers into it. ReadScripts catches the errors that the reading of a single level throws, so
 * one bad script costs only its own level.
 */
#include "rooms/rules/rules_script.h"

#include <fmt/format.h>

#include "bingo/data/round_data.h"
#include "core/catalogues/screen_keys.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "resources/resource_manager.h"

namespace RulerBingoDataManager {

namespace {

// A play type's entry is written only while it is missing and is not removed here, so the pointers
// from GetRulerData stay valid.
std::map<GamePlayType, Scripts> rulerDatas;

std::vector<int> ReadList(const Json& script, const std::string& key) {
  // A missing list counts as an error, but an empty one passes.
  if (!script[key].IsArray()) throw std::invalid_argument(fmt::format("it lacks the list \"{}\"", key));
  std::vector<int> numbers;
  for (const Json& item : script[key].Items()) numbers.push_back(item.AsInt());
  return numbers;
}

RulerBingoDataItem ReadScript(const Json& script) {
  RulerBingoDataItem item{ReadList(script, "selectindex"), ReadList(script, "speciltypes")};
  for (const int cell : item.selectNodeIndex) {
    // Cells count from 1 and the card subtracts 1 to get an index, so 0 would point before the
    // first cell.
    if (cell < 1 || cell > BingoDataMannager::bingoGirdNodeCount) {
      throw std::invalid_argument(fmt::format("there is no cell {}", cell));
    }
  }
  // Types are matched to cells by position, so a surplus type would have no cell. Fewer types are
  // fine: the other cells keep 0.
  if (item.nodeSpecilType.size() > item.selectNodeIndex.size()) {
    throw std::invalid_argument("it has more special types than cells");
  }
  return item;
}

void LoadRulerDatas() {
  const auto config = ResourceManager::instance().LoadAsset<TextAsset>(GameAssetDefine::BingoRulerDataConfig);
  if (!config) return;
  const Json levels = JsonExtensions::GetHashtable(JsonExtensions::DecodeJson(config->text), ToString(currentPlayType));
  // A play type without levels in the config gets no entry, and its cards run without a script.
  if (!levels.IsNull()) rulerDatas[currentPlayType] = ReadScripts(levels);
}

}  // namespace

Scripts ReadScripts(const Json& levels) {
  Scripts scripts;
  for (const auto& [level, script] : levels.Members()) {
    try {
      // The key is converted inside the try as well, so a level name that makes this throw is
      // logged like a bad script. If two keys give the same number, the first one read stays.
      scripts.emplace(Util::Int(level), ReadScript(script));
    } catch (const std::exception& error) {
      Util::LogError(fmt::format("RulerConfig: the script of level \"{}\" is ignored: {}", level, error.what()));
    }
  }
  return scripts;
}

const RulerBingoDataItem* GetRulerData(int level) {
  if (currentPlayType == GamePlayType::None) return nullptr;
  if (!rulerDatas.contains(currentPlayType)) LoadRulerDatas();
  if (!rulerDatas.contains(currentPlayType)) return nullptr;
  const Scripts& scripts = rulerDatas.at(currentPlayType);
  // Zero and negative levels stand for the current one, which is how the default of -1 works.
  const auto found = scripts.find(level > 0 ? level : PlayerGlobalData::gameNowPlayTypeLevel);
  return found == scripts.end() ? nullptr : &found->second;
}

}  // namespace RulerBingoDataManager
