/*
 * Keeps the debts as a JSON list in one string of the account store; each change reads the list,
 * edits it and writes it back. `Owe` appends, and `Settle` changes the puzzle's record, then
 * strikes the debt off and grants it in a single save. Debts carry no identifier: they are found
 * by comparing their contents, so two equal ones are interchangeable and are struck off one at a
 * time.
 */
#include "lobby/rewards/promised_rewards.h"

#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/json_field.h"
#include "data/puzzle_record.h"

namespace PromisedRewards {

namespace {

std::vector<Json> Stored() {
  return Json::Parse(AccountDataManager::GetString(SampleDataKey::promisedRewardsKey)).Items();
}

void Store(const std::vector<Json>& entries, bool isSave) {
  AccountDataManager::SetString(SampleDataKey::promisedRewardsKey, Json(entries).Dump(), isSave);
}

// Must stay in step with `OwedIn`: a field that is written here but not read back there would make
// a stored debt differ from the one being looked for.
Json EntryOf(const Owed& owed) {
  Json entry{{"type", ToString(owed.reward.type)}, {"count", owed.reward.count}};
  if (const auto& mark = owed.puzzle) {
    entry.Set("puzzle", Json{{"gameType", static_cast<int>(mark->gameType)},
                             {"level", mark->level},
                             {"smallLevel", mark->smallLevel},
                             {"pieces", Json(std::vector<Json>(mark->pieces.begin(), mark->pieces.end()))},
                             {"rewarded", mark->rewarded}});
  }
  return entry;
}

Owed OwedIn(const Json& entry) {
  RewardItem item;
  ReadJsonField(entry, "type", item.type);
  ReadJsonField(entry, "count", item.count);
  Owed owed{Reward::Of(item), std::nullopt};
  const Json& mark = entry["puzzle"];
  // Plain rewards are stored without a "puzzle" entry, and so come back without a mark.
  if (mark.IsObject()) {
    PuzzleMark& puzzle = owed.puzzle.emplace();
    puzzle.gameType = static_cast<GamePlayType>(mark["gameType"].AsInt());
    ReadJsonField(mark, "level", puzzle.level);
    ReadJsonField(mark, "smallLevel", puzzle.smallLevel);
    for (const Json& piece : mark["pieces"].Items()) puzzle.pieces.push_back(piece.AsInt());
    ReadJsonField(mark, "rewarded", puzzle.rewarded);
  }
  return owed;
}

bool IsOwed(const Owed& owed) {
  const std::vector<Json> entries = Stored();
  // The mark takes part in the comparison: 50 diamonds for completing a puzzle do not match a
  // plain debt of 50 diamonds.
  return std::ranges::find(entries, owed, OwedIn) != entries.end();
}

void PutOnPuzzle(const PuzzleMark& mark) {
  const auto record = PlazzRecoder::GetRecoder(mark.gameType, mark.level, mark.smallLevel);
  // Without a record there is nothing to mark, and `Settle` still goes on to grant the reward.
  if (!record) return;
  for (const int piece : mark.pieces) record->UpdateLine(piece, true, false);
  // Or-ing keeps a completion reward that was already taken: a debt of pieces carries false here
  // and must not reset it.
  record->isReward |= mark.rewarded;
  PlazzRecoder::SaveData();
}

bool Take(const Owed& owed) {
  std::vector<Json> entries = Stored();
  const auto found = std::ranges::find(entries, owed, OwedIn);
  if (found == entries.end()) return false;
  // Removes a single entry, so of two equal debts the other stays owed.
  entries.erase(found);
  // Left unsaved on purpose: the save that follows the caller's grant writes both, so the debt
  // cannot vanish from the disk without its reward.
  Store(entries, false);
  return true;
}

}  // namespace

Owed Pieces(const PlazzRecoder& puzzle, const std::vector<int>& pieces) {
  return {{ItemType::Map, static_cast<int>(pieces.size())},
          PuzzleMark{puzzle.gameType, puzzle.level, puzzle.smallLevel, pieces, false}};
}

Owed PuzzleReward(const PlazzRecoder& puzzle, int diamonds) {
  return {{ItemType::Diamond, diamonds}, PuzzleMark{puzzle.gameType, puzzle.level, puzzle.smallLevel, {}, true}};
}

void Add(const Reward& reward) { Add(std::span(&reward, 1)); }

void Add(std::span<const Reward> rewards, const std::function<void()>& alongside) {
  std::vector<Owed> owed;
  for (const Reward& reward : rewards) owed.push_back({reward, std::nullopt});
  Owe(owed, alongside);
}

void Owe(std::span<const Owed> owed, const std::function<void()>& alongside) {
  AccountDataManager::SaveTogether([&] {
    // Runs before the list is read, so that a debt added by `alongside` itself is in the list and
    // is not overwritten by the store below.
    if (alongside) alongside();
    std::vector<Json> entries = Stored();
    for (const Owed& one : owed) entries.push_back(EntryOf(one));
    Store(entries, true);
  });
}

bool Take(const Reward& reward) { return Take(Owed{reward, std::nullopt}); }

void Pay(const Reward& reward) { Settle(Owed{reward, std::nullopt}); }

void Settle(const Owed& owed) {
  // Checked before the puzzle is touched, so that a debt already paid leaves the record alone.
  if (!IsOwed(owed)) return;
  // Comes before the debt is struck off: if the game is killed in between, the debt is still
  // stored and the next `PayAll` repeats both steps. In the reverse order, the mark could be lost
  // for good.
  if (owed.puzzle) PutOnPuzzle(*owed.puzzle);
  AccountDataManager::SaveTogether([&] {
    if (!Take(owed)) return;
    owed.reward.Grant();
    AccountDataManager::SaveData();
  });
}

void PayAll() {
  // `Stored` returns a parsed copy, so the loop is not disturbed as `Settle` shortens the stored
  // list.
  for (const Json& entry : Stored()) Settle(OwedIn(entry));
}

}  // namespace PromisedRewards
