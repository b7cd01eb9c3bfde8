#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/catalogues/game_play_type.h"
#include "lobby/rewards/reward.h"

struct PlazzRecoder;

/// The rewards that the player has earned, but that a screen has yet to hand over. They are kept in the per-user store,
/// so that quitting under the screen loses nothing, and whatever paid for them is saved in the same write as they are:
/// whenever a kill hits, the keys, coins or note that they were earned reach the disk together with the debt, or
/// neither does. Each new lobby pays what is left.
namespace PromisedRewards {

/// What a puzzle record is to hold once a reward has been paid: pieces owned, or its completion reward taken. The
/// record is another file, so it is changed first, and making the change twice changes nothing.
struct PuzzleMark {
  bool operator==(const PuzzleMark&) const = default;

  GamePlayType gameType = GamePlayType::None;
  int level = 0;
  int smallLevel = 0;
  std::vector<int> pieces;
  bool rewarded = false;
};

/// A reward, and the mark that goes with it, if any.
struct Owed {
  bool operator==(const Owed&) const = default;

  Reward reward;
  std::optional<PuzzleMark> puzzle;
};

/// These pieces of a puzzle.
Owed Pieces(const PlazzRecoder& puzzle, const std::vector<int>& pieces);
/// The diamonds for completing a puzzle, which mark it as paid.
Owed PuzzleReward(const PlazzRecoder& puzzle, int diamonds);

void Add(const Reward& reward);
/// All in one save, so that a kill leaves all of them owed or none, and with the changes that `alongside` makes to
/// the store.
void Add(std::span<const Reward> rewards, const std::function<void()>& alongside = {});
/// Owes them in the same write as the changes that `alongside` makes to the per-user store: the spend that buys them,
/// or the note that they have been earned. That write is of the store's file alone
/// (`AccountDataManager::SaveTogether`); a puzzle's record is another file, which the debt's mark changes as it is
/// paid.
void Owe(std::span<const Owed> owed, const std::function<void()>& alongside = {});
/// Strikes a reward off, for the caller to grant. Returns false when it has been paid already. The caller's grant
/// saves the store, so that both reach the disk in one write.
[[nodiscard]] bool Take(const Reward& reward);
/// Takes it and grants it, in one write.
void Pay(const Reward& reward);
/// Puts its mark on the puzzle, then takes and grants it. Does nothing unless it is owed.
void Settle(const Owed& owed);
/// Pays whatever is left, without a screen.
void PayAll();

}  // namespace PromisedRewards
