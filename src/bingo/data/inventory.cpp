/*
 * Holds the player's counts of keys and power-ups and applies rewards and costs to them. The
 * power-up counts are a table in memory for each account, read from the text in the player record,
 * or seeded from the tool configuration when that text is not a table of whole numbers. Changes go
 * to the table first; a save writes it back to the record as text and announces it on the message
 * bus. Changes that are not saved yet are lost when the record's text is replaced in the meantime,
 * so a run of unsaved changes must end in `SaveToolsData`.
 */
#include "bingo/data/round_data.h"

#include <ranges>

#include "bingo/top_bar.h"
#include "core/catalogues/screen_keys.h"
#include "core/common_tools.h"
#include "core/counts.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/player_data.h"
#include "data/player_global_data.h"
#include "resources/resource_manager.h"

namespace BingoDataMannager {

namespace {

/// The counts by type name, with changes that are not saved yet.
struct Inventory {
  Json counts;
  /// The record's text that they were read from or last written to.
  std::string storedText;
  // Set by seeding and cleared by the first save, so that the starting counts are written once.
  bool isFreshlySeeded = false;
};

// An empty object passes too, so a stored table without entries is kept and not seeded again.
bool IsCountTable(const Json& table) {
  return table.IsObject() && std::ranges::all_of(table.Members(), [](auto& entry) { return entry.second.IsInteger(); });
}

Inventory LoadInventory() {
  Inventory inventory{Json::Parse(PlayerGameToolsData()), PlayerGameToolsData()};
  if (IsCountTable(inventory.counts)) return inventory;
  inventory.counts = Json::Object();
  for (const auto& [name, tool] : GetGetToolConfigData().Members()) inventory.counts.Set(name, tool["defultcount"]);
  inventory.isFreshlySeeded = true;
  return inventory;
}

// The remembered text is compared with the record on each access. Unsaved changes leave both texts
// alone and so survive, while a record with another text makes the table load anew.
Inventory& InitToolsData() {
  static PerAccount<Inventory> s_ToolsData;
  // A record pulled from the server brings its own inventory.
  if (s_ToolsData.Get(LoadInventory).storedText != PlayerGameToolsData()) s_ToolsData.Forget();
  return s_ToolsData.Get(LoadInventory);
}

/// A new player's inventory is stored as soon as anything needs it.
void KeepSeeded() {
  // `SaveToolsData` must not read counts through `GetToolsCount`, which comes back here while the
  // flag is still set.
  if (InitToolsData().isFreshlySeeded) SaveToolsData();
}

/// Takes one of each owned kind in turn, in a random order of kinds, until `count` are picked. Whole rounds are taken
/// at once, so that a large count costs no more than a small one.
std::vector<RewardItem> PickEvenly(int count) {
  // Only owned kinds enter, so each has at least one to give in the first pass.
  std::vector<ItemType> kinds = GetNotZeroPowerTypes();
  CommonTools::RandomConfuseList(kinds);
  std::ranges::reverse(kinds);
  std::vector<int> picked(kinds.size()), left(kinds.size());
  std::ranges::transform(kinds, left.begin(), GetToolsCount);
  // The cap at what is owned ends the loop: while `count` is above 0 some kind has items left, and
  // `kindsLeft` cannot be 0. With 5, 2 and 1 owned and 6 wanted, the passes take 1+1+1, then 1+1,
  // then 1, which gives 3, 2 and 1.
  for (count = std::min(count, GetAllToolsCount()); count > 0;) {
    auto inRound =
        std::views::iota(size_t{0}, kinds.size()) | std::views::filter([&](size_t i) { return left[i] > 0; });
    const int kindsLeft = static_cast<int>(std::ranges::distance(inRound));
    int rounds = count / kindsLeft;
    // The smallest stock limits the pass, so no kind is taken below 0.
    for (const size_t i : inRound) rounds = std::min(rounds, left[i]);
    for (const size_t i : inRound) {
      // With fewer wanted than kinds left, `rounds` is 0 and the first `count` kinds give one
      // each: 2 wanted from 3 kinds gives 1, 1 and 0.
      const int taken = rounds > 0 ? rounds : count > 0 ? 1 : 0;
      picked[i] += taken;
      left[i] -= taken;
      count -= taken;
    }
  }
  std::vector<RewardItem> items;
  // Stopping at the first 0 loses nothing, because kinds without a pick can only stand at the end
  // of the list.
  for (size_t i = 0; i < kinds.size() && picked[i] > 0; ++i) {
    RewardItem& item = items.emplace_back();
    item.type = ToolsTypeToKey(kinds[i]);
    item.count = picked[i];
  }
  return items;
}

}  // namespace

// Power-ups leave at once through `ChangeToolsCount`, which saves them and does not refresh the
// top bar. `Power` is not a kind in the inventory: its count is spread over random kinds.
void ChangeCountByType(ItemType type, int count, bool isUpdateTopbar) {
  if (IsPowerUp(type)) return ChangeToolsCount(type, count);
  if (type == ItemType::Key) SetPlayerNowkeyCount(Counts::SaturatingAdd(playerNowkeyCount(), count));
  if (type == ItemType::Power) DoRandomChangePowerCount(count);
  if (type == ItemType::Coin) PlayerGlobalData::ChanageCoin(count, isUpdateTopbar);
  if (type == ItemType::BetType || type == ItemType::Diamond) PlayerGlobalData::ChangeDiamon(count, isUpdateTopbar);
  if (isUpdateTopbar) TopBarCtrl::RefreshCurrent();
}

int playerNowkeyCount() { return PlayerData::i().keyCount; }

void SetPlayerNowkeyCount(int count) {
  PlayerData::i().keyCount = count;
  PlayerData::Save();
}

bool IsPowerUp(ItemType type) { return CommonTools::Contains(needCalulatToolsTypes, type); }

int GetToolsCount(ItemType type) {
  KeepSeeded();
  return Counts::Held<int>(InitToolsData().counts[ToolsTypeToKey(type)].AsLong());
}

int GetAllToolsCount(std::span<const ItemType> types) {
  int64_t total = 0;
  for (const ItemType type : types) total += GetToolsCount(type);
  return Counts::Held<int>(total);
}

std::vector<ItemType> GetNotZeroPowerTypes() {
  std::vector<ItemType> owned;
  std::ranges::copy_if(needCalulatToolsTypes, std::back_inserter(owned), GetToolsCount);
  return owned;
}

// `GetToolsCount` runs first and thereby seeds a new inventory before it is changed. The sum is
// made in 64 bits, so it cannot overflow before it is narrowed.
void ChangeToolsCount(ItemType type, int count, bool isSave) {
  const int changed = Counts::Held<int>(int64_t{GetToolsCount(type)} + count);
  InitToolsData().counts.Set(ToolsTypeToKey(type), changed);
  if (isSave) SaveToolsData();
}

// The flag and the remembered text are set before the record is written, because that sends a
// message: a listener that reads a count then finds the table up to date and starts no second
// save.
void SaveToolsData() {
  Inventory& inventory = InitToolsData();
  inventory.isFreshlySeeded = false;
  inventory.storedText = inventory.counts.Dump();
  SetPlayerGameToolsData(inventory.storedText);
}

std::string PlayerGameToolsData() { return PlayerData::i().power; }

std::string SeededToolsData() {
  KeepSeeded();
  return PlayerGameToolsData();
}

void SetPlayerGameToolsData(const std::string& text) {
  PlayerData::i().power = text;
  PlayerData::Save();
  MessageManger::SendMessage(ProjectMessage::PowerCountChange);
}

// The single changes are not saved, so that a large deal costs one save and one message, made by
// the caller.
void AddPower(int count) {
  const std::vector<int> dealt = CommonTools::RandomDeal(count, needCalulatToolsTypes.size());
  for (size_t i = 0; i < dealt.size(); ++i) {
    if (dealt[i] > 0) ChangeToolsCount(needCalulatToolsTypes[i], dealt[i], false);
  }
}

// Takes the size of `count` whatever its sign, and everything when that is more than the player
// owns.
void ReducePower(int count) {
  for (const RewardItem& item : PickEvenly(std::abs(count))) {
    ChangeToolsCount(ToolsKeyToType(item.type), -item.count, false);
  }
}

// A count of 0 goes to `ReducePower`, which then picks nothing, but the save and its message still
// happen.
void DoRandomChangePowerCount(int count) {
  count > 0 ? AddPower(count) : ReducePower(count);
  SaveToolsData();
}

std::optional<std::vector<RewardItem>> GetPowerItemsByCount(int count) {
  // Checked here because `PickEvenly` would quietly pick fewer. A count of 0 gives an empty list,
  // not none.
  if (GetAllToolsCount() < count) return std::nullopt;
  return PickEvenly(count);
}

const Json& GetGetToolConfigData() {
  static Json s_ToolConfigData;
  // The configuration is kept after the first successful load. A failed one throws before anything
  // is kept, so the next call tries again.
  if (s_ToolConfigData.IsNull()) {
    const auto config = ResourceManager::instance().LoadAsset<TextAsset>(GameAssetDefine::BingoToolsConfigAsset);
    // Seeding an empty inventory from a configuration that is not there yet would cost the player their start.
    if (!config) throw std::runtime_error("\"ToolsConfig\" cannot be loaded");
    s_ToolConfigData = Json::Parse(config->text)["tools"];
  }
  return s_ToolConfigData;
}

Json GetToolConfigDataByType(std::string_view name) {
  return JsonExtensions::GetHashtable(GetGetToolConfigData(), name);
}

std::string ToolsTypeToKey(ItemType type) { return ToString(type); }

ItemType ToolsKeyToType(std::string_view key) { return ItemTypeFromName(key).value_or(ItemType::None); }

// Counts by distance in the enumeration, so `AutoSelect1` to `AutoSelect4` must stay consecutive:
// `AutoSelect3` is 2 after the first and gives 3.
int GetAutoSelelctCount(ItemType type) {
  const bool daubs = type >= ItemType::AutoSelect1 && type <= ItemType::AutoSelect4;
  return daubs ? static_cast<int>(type) - static_cast<int>(ItemType::AutoSelect1) + 1 : 0;
}

}  // namespace BingoDataMannager
