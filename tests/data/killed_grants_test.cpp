// Pulls the plug on the real game at the moment it grants a purchase, the daily bonus or the timed bonus, and checks
// that each is granted exactly once all the same. The kills are aimed by watching the game's files: the short run
// kills where each grant used to go wrong, and the long run up to 2 ms after the first save of the player's store
// that follows the tap, which is where the grant and the other files' writes lie.
//
// Then the same for what the player pays for or wins: the keys of a round's boxes and what they hold, a pack of the
// power-up shop bought with coins, a completed puzzle's diamonds, and a round's winnings, as its results open, from
// the moment the round ends, before the game-over tip and the results, with puzzle pieces while the results wait on
// the box question and as they are placed after it, and as the results raise the player's level. A spend must reach the
// disk with what it is owed, and a win be paid whole, once.
//
// The long run takes some minutes, so it is not part of the usual run:
//
//     build/bin/lumenfold-tests --gtest_also_run_disabled_tests --gtest_filter='KilledGrants.*'

#include <sys/inotify.h>

#include <csignal>
#include <map>
#include <random>

#include "bingo/data/round_data.h"
#include "core/catalogues/data_keys.h"
#include "core/json.h"
#include "data/history_records.h"
#include "data/item_type.h"
#include "data/puzzle_record.h"
#include "engine/base/files.h"
#include "support/aimed_kill.h"
#include "support/child_process.h"
#include "support/engine_test.h"
#include "support/journeys/lobby_journey.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeysInPack = 66;
constexpr int64_t kTimedBonusAtLevelOne = 61;
constexpr char kTimedBonusKey[] = "PlayerLastGetSpecitBounsTime";

bool DailyBonusIsRecorded(const fs::path& data) {
  const std::optional<fs::path> file = Find(data, PlayerEventRcoder::dataBaseName);
  bool recorded = false;
  ReadWholeRecords(file ? Files::Read(*file) : "", [&](ByteBuffer& buffer) {
    PlayerEventRcoder record;
    record.ReadLine(buffer);
    recorded |= record.eventType == PlayerEvent::CollectedDailyBounds;
  });
  return recorded;
}

enum class Grant { Purchase, DailyBonus, TimedBonus };

/// Where the kills landed, for the long run's report. Each grant has two halves: the holdings, and the end of the
/// purchase on the store's list, the bonus's record, or the timed bonus's new period. Before the mends a kill between
/// them granted twice, or not at all.
struct Tally {
  int kills = 0, missed = 0, beforeBoth = 0, between = 0, afterBoth = 0;
};

class KilledGrants : public testing::Test {
 protected:
  /// One new player, a kill aimed at one grant, and the start after it. Returns what the player gained in the end.
  Holdings GainedAfterAKill(Grant grant, int trial, std::optional<std::chrono::microseconds> delay) {
    const std::string device = "player-" + std::to_string(trial);
    const fs::path data = TestFolder() / device;
    Holdings before;
    std::string period;
    {
      OtherPlayer game(device);
      ReachLobby(game);
      before = Holdings::Of(game);
      period = game.Command("store " + std::string(kTimedBonusKey))["value"].Text();
      if (grant == Grant::TimedBonus) {
        game.Command("clock 7300");
        game.Until("TimedBonus/Collect", 2);
      } else if (grant == Grant::Purchase) {
        game.Tap("Key/Add");
        game.Step(0.6);
        game.Tap("BuyButton");
      } else {
        game.Tap("Dalay");
        game.Step(0.6);
      }
      AimedKill aimed(game.process.Id(), delay ? Aim::AfterTheNextSave(data, *delay) : BetweenTheHalves(grant, data));
      game.process.WriteLine(grant == Grant::TimedBonus   ? "tap TimedBonus/Collect"
                             : grant == Grant::DailyBonus ? "tap DailyBounsUI/Content/Collect"
                                                          : "tap TestPurchase/Confirm");
      game.process.WriteLine("step 2");
      tally.missed += aimed.Missed();
      game.process.Kill(SIGKILL);
    }
    Classify(grant, data, before, period);

    OtherPlayer game(device);
    ReachLobby(game);
    if (grant == Grant::TimedBonus) game.Command("clock 7300");
    game.Step(1.5);
    // A kill before the grant leaves it to be taken now; one after it leaves nothing.
    if (grant == Grant::TimedBonus && game.IsShown("TimedBonus/Collect")) game.Tap("TimedBonus/Collect");
    if (grant == Grant::DailyBonus) {
      game.Tap("Dalay");
      game.Step(0.6);
      game.Tap("DailyBounsUI/Content/Collect");
    }
    game.Step(1.5);
    const Holdings gained = Holdings::Of(game) - before;
    ReopenedOnce(game, device);
    return gained;
  }

  void Classify(Grant grant, const fs::path& data, const Holdings& before, const std::string& period) {
    ++tally.kills;
    const Json stored = StoredValues(data);
    const bool granted = Holdings::In(Json::Parse(stored["datakey_1"].Text())) != before;
    bool ended = false;
    if (grant == Grant::Purchase) {
      ended = Files::ReadIfPresent(data / "lumenfold-purchases").value_or("").empty();
    } else if (grant == Grant::DailyBonus) {
      ended = DailyBonusIsRecorded(data);
    } else {
      ended = stored[kTimedBonusKey].Text() != period;
    }
    tally.beforeBoth += !granted && !ended;
    tally.between += granted != ended;
    tally.afterBoth += granted && ended;
  }

  /// A third start finds nothing left to grant.
  static void ReopenedOnce(OtherPlayer& game, const std::string& device) {
    const Holdings held = Holdings::Of(game);
    game.process.Finish();
    OtherPlayer again(device);
    ReachLobby(again);
    again.Step(1);
    EXPECT_EQ(Holdings::Of(again), held) << "a grant came again at a later start";
  }

  /// Where the grant used to be made twice or lost: as the purchase is being struck off the store's list, and right
  /// after a bonus's first save, before its record or its second save.
  static Aim BetweenTheHalves(Grant grant, const fs::path& data) {
    if (grant == Grant::Purchase) return {data, IN_CREATE, "lumenfold-purchases."};
    return Aim::AfterTheNextSave(data);
  }

  /// With no delay the kill is aimed between the grant's halves.
  void Expect(Grant grant, int trial, std::optional<std::chrono::microseconds> delay = {}) {
    const Holdings expected = grant == Grant::Purchase     ? Holdings{0, 0, kKeysInPack, 0}
                              : grant == Grant::TimedBonus ? Holdings{0, kTimedBonusAtLevelOne, 0, 0}
                                                           : dailyBonus;
    EXPECT_EQ(GainedAfterAKill(grant, trial, delay), expected)
        << "trial " << trial << (delay ? ", killed " + std::to_string(delay->count()) + " us after a save" : "");
  }

  /// What the first day of the calendar gives, from a player who is left alone.
  static Holdings FirstDailyBonus() {
    OtherPlayer game("unkilled");
    ReachLobby(game);
    const Holdings before = Holdings::Of(game);
    game.Tap("Dalay");
    game.Step(0.6);
    game.Tap("DailyBounsUI/Content/Collect");
    game.Step(1.5);
    return Holdings::Of(game) - before;
  }

  Holdings dailyBonus = FirstDailyBonus();
  Tally tally;
};

/// What the player pays for or wins, and the tap or command that does it.
enum class Spend { Boxes, PowerUpShop, Puzzle, RoundWinnings, EndedRound, BoxQuestion, PiecesPlaced, LevelUp };
constexpr Spend kSpends[] = {Spend::Boxes,      Spend::PowerUpShop, Spend::Puzzle,       Spend::RoundWinnings,
                             Spend::EndedRound, Spend::BoxQuestion, Spend::PiecesPlaced, Spend::LevelUp};

const char* NameOf(Spend spend) {
  switch (spend) {
    case Spend::Boxes: return "boxes opened";
    case Spend::PowerUpShop: return "a pack bought with coins";
    case Spend::Puzzle: return "a puzzle completed";
    case Spend::RoundWinnings: return "a round's winnings";
    case Spend::EndedRound: return "a round's winnings before its results";
    case Spend::BoxQuestion: return "a round's pieces on its box question";
    case Spend::PiecesPlaced: return "a round's pieces placed after its box question";
    case Spend::LevelUp: return "a new level";
  }
  return "";
}

constexpr int kBoxes = 3;
constexpr int kPiecesOfTheFirstPuzzle = 6, kPuzzleDiamonds = 40;
/// A round of the first room that won coins and diamonds and doubled them, with a bet back.
constexpr char kWinningRound[] = "500 20 10 0 0 DoubleAllWin BackBet";
/// The same, played in the room, with experience short of the first level: the lobby that pays what a kill left owed
/// leaves a level-up to the next results.
constexpr char kWinningRoundPlayed[] = "500 20 2 0 0 DoubleAllWin BackBet";
const Holdings kBasicPack{-3000, 0, 0, 9, 0};
/// A round of the first room that found pieces and boxes, and whose results then wait for the player.
constexpr int kPiecesFound = 2;
const std::string kRoundWithPieces = "results 0 0 0 " + std::to_string(kBoxes) + " " + std::to_string(kPiecesFound);

/// Results whose experience takes the player to the next level: its rewards are owed in the write that raises it.
constexpr char kLevelUpRound[] = "results 0 0 20 0 0";
/// The game seconds from the results' opening to the experience's arrival, after which the level is checked.
constexpr double kUntilTheExperienceLands = 3.5;
constexpr int kKeysOfALevel = 2;

/// The pieces that the player owns of the first room's puzzle, as its record file says.
int PiecesOfTheFirstPuzzle(const fs::path& data) {
  const std::optional<fs::path> file = Find(data, PlazzRecoder::dataBaseName);
  int owned = 0;
  ReadWholeRecords(file ? Files::Read(*file) : "", [&](ByteBuffer& buffer) {
    PlazzRecoder puzzle;
    puzzle.ReadLine(buffer);
    if (puzzle.gameType == GamePlayType::ClassBingo && puzzle.level == 1) owned = puzzle.nowGetPlazzCount();
  });
  return owned;
}

/// What the rewards that the store owes would add to the holdings. Puzzle pieces add nothing there.
Holdings OwedIn(const Json& stored) {
  Holdings owed;
  for (const Json& entry : Json::Parse(stored[SampleDataKey::promisedRewardsKey].Text()).Items()) {
    const ItemType type = ItemTypeFromName(entry["type"].Text()).value_or(ItemType::None);
    const int64_t count = entry["count"].AsLong();
    if (type == ItemType::Coin) owed.coins += count;
    if (type == ItemType::Diamond) owed.diamonds += count;
    if (type == ItemType::Key) owed.keys += count;
    if (type == ItemType::Xp) owed.xp += count;
    if (BingoDataMannager::IsPowerUp(type)) owed.powerUps += count;
  }
  return owed;
}

bool OwesAnything(const Json& stored) {
  return !Json::Parse(stored[SampleDataKey::promisedRewardsKey].Text()).Items().empty();
}

/// Where the kills landed, and what went wrong: more than was paid for or won, or less.
struct SpendTally {
  int kills = 0, beforeTheSpend = 0, spentAndOwed = 0, wrongGrants = 0, lostSpends = 0;
};

class KilledSpends : public testing::Test {
 protected:
  static void Prepare(Spend spend, OtherPlayer& game) {
    if (spend == Spend::Boxes) {
      game.Command("results 0 0 0 " + std::to_string(kBoxes) + " 0");
      game.Until("Box/Open", 20);
      game.Step(0.5);
    } else if (spend == Spend::PowerUpShop) {
      game.Tap("TopBar/Power/Add");
      game.Until("Basic/Buy");
      game.Step(0.6);
    } else if (spend == Spend::EndedRound) {
      EnterTheFirstRoom(game);
    } else if (spend == Spend::LevelUp) {
      // The next level also needs a round played since the last.
      game.Command("store " + std::string(SampleDataKey::playerLevelUpNeedPlayGameTimeskey) + " 1");
    }
  }

  /// Whether the spend's moment comes later than its command's answer, and lasts: the kill is then aimed from there.
  static bool ReachedAfterItsCommand(Spend spend) {
    return spend == Spend::EndedRound || spend == Spend::BoxQuestion || spend == Spend::PiecesPlaced ||
           spend == Spend::LevelUp;
  }

  static void ReachTheWindow(Spend spend, OtherPlayer& game) {
    if (spend == Spend::BoxQuestion || spend == Spend::PiecesPlaced) game.Until("Box/Open", 20);
    if (spend == Spend::LevelUp) game.Step(kUntilTheExperienceLands);
  }

  /// With one card, the bet shown, until its first ball.
  static void EnterTheFirstRoom(OtherPlayer& game) {
    game.TapWhenReady("ClassLevelList/#0");
    game.Until("CardSelect");
    game.Step(2.5);
    if (game.IsShown("RulerContent")) {
      game.TapWhenReady("content/Close");
      game.Step(1);
    }
    game.Tap("content/StartGame");
    game.Until("CardCotant");
    game.Step(3);
  }

  static std::string TheSpend(Spend spend) {
    switch (spend) {
      case Spend::Boxes: return "tap Box/Open";
      case Spend::PowerUpShop: return "tap Basic/Buy";
      case Spend::Puzzle: return "results 0 0 0 0 " + std::to_string(kPiecesOfTheFirstPuzzle);
      case Spend::RoundWinnings: return "results " + std::string(kWinningRound);
      case Spend::EndedRound: return "round-over " + std::string(kWinningRoundPlayed);
      case Spend::BoxQuestion:
      case Spend::PiecesPlaced: return kRoundWithPieces;
      case Spend::LevelUp: return kLevelUpRound;
    }
    return "";
  }

  /// The spend's write, or for the puzzle the record's write that says it has paid, which follows the write of its
  /// pieces. A round ends within the answer to its command, and stands there until the next step: the kill is aimed
  /// from then on, at its game-over tip, the fade and the opening of its results. Results that wait on the box
  /// question wait there for as long as the player does; once it is answered, the pieces are placed on the record,
  /// and their debt is struck in the store's next write. A level is raised in the first save once the experience has
  /// landed.
  static Aim AimAt(Spend spend, const fs::path& data, std::chrono::microseconds delay) {
    if (spend == Spend::EndedRound || spend == Spend::BoxQuestion) return Aim::FromNow(delay);
    if (spend != Spend::Puzzle && spend != Spend::PiecesPlaced) return Aim::AfterTheNextSave(data, delay);
    // The record files lie beside the stores, in a folder of the same user's name.
    const fs::path store = Find(data, kStoreFile).value().parent_path();
    const fs::path records = store.parent_path().parent_path() / "DataBase" / store.filename();
    return {records, IN_MOVED_TO, PlazzRecoder::dataBaseName, delay, spend == Spend::Puzzle ? 2 : 1};
  }

  /// Runs the results to their end, taking whatever they offer, but the boxes.
  static void SitThroughResults(OtherPlayer& game) {
    for (int second = 0; second < 40 && !game.IsShown("Buttons/Lobby"); ++second) {
      if (game.IsShown("Box/Cancel")) game.Tap("Box/Cancel");
      if (game.IsShown("PlazzRewardUI/Content/Collect")) game.Tap("PlazzRewardUI/Content/Collect");
      if (game.IsShown("PlayerUpLevel/Content/Reward/Collect")) game.Tap("PlayerUpLevel/Content/Reward/Collect");
      game.Step(1);
    }
  }

  /// What the player would have after the spend, left alone.
  static Holdings UnkilledGain(Spend spend) {
    OtherPlayer game("unkilled-" + std::to_string(static_cast<int>(spend)));
    ReachLobby(game);
    Prepare(spend, game);
    const Holdings before = Holdings::Of(game);
    game.Command(TheSpend(spend));
    SitThroughResults(game);
    return Holdings::Of(game) - before;
  }

  /// One new player, a kill aimed at one spend, and the starts after it.
  void Expect(Spend spend, int trial, std::chrono::microseconds delay) {
    const std::string device = "spender-" + std::to_string(trial);
    const fs::path data = TestFolder() / device;
    const std::string trialName = std::string(NameOf(spend)) + ", trial " + std::to_string(trial) + ", killed " +
                                  std::to_string(delay.count()) + " us after the write";
    Holdings before;
    {
      OtherPlayer game(device);
      ReachLobby(game);
      Prepare(spend, game);
      before = Holdings::Of(game);
      const bool later = ReachedAfterItsCommand(spend);
      if (later) {
        game.Command(TheSpend(spend));
        ReachTheWindow(spend, game);
      }
      AimedKill aimed(game.process.Id(), AimAt(spend, data, delay));
      if (!later) game.process.WriteLine(TheSpend(spend));
      if (spend == Spend::PiecesPlaced) game.process.WriteLine("tap Box/Cancel");
      game.process.WriteLine("step 20");
      aimed.Missed();
      game.process.Kill(SIGKILL);
    }
    const Json stored = StoredValues(data);
    const Holdings atTheKill = Holdings::In(Json::Parse(stored["datakey_1"].Text())), owed = OwedIn(stored);
    const bool owes = OwesAnything(stored);

    OtherPlayer game(device);
    ReachLobby(game);
    game.Step(1.5);
    // A completed puzzle that has not paid pays at the next results of its room.
    if (spend == Spend::Puzzle) {
      game.Command("results 0 0 0 0 0");
      SitThroughResults(game);
    }
    const Holdings after = Holdings::Of(game);
    Judge(spend, {before, atTheKill, owed, after}, owes, trialName);
    const bool findsPieces = spend == Spend::BoxQuestion || spend == Spend::PiecesPlaced;
    if (findsPieces) JudgePieces(data, trialName);
    game.process.Finish();
    OtherPlayer again(device);
    ReachLobby(again);
    again.Step(1.5);
    EXPECT_EQ(Holdings::Of(again), after) << trialName << ": more came at a later start";
    if (findsPieces) {
      EXPECT_EQ(PiecesOfTheFirstPuzzle(data), kPiecesFound) << trialName << ": pieces came at a later start";
    }
  }

  /// The round's pieces are the player's once it has ended, whatever the results were waiting for.
  void JudgePieces(const fs::path& data, const std::string& trialName) {
    const int pieces = PiecesOfTheFirstPuzzle(data);
    tally.wrongGrants += pieces > kPiecesFound;
    tally.lostSpends += pieces < kPiecesFound;
    EXPECT_EQ(pieces, kPiecesFound) << trialName << ": the round's puzzle pieces";
  }

  /// Counts and reports a gain that is not what was paid for or won.
  /// The holdings before the spend, as the kill left them, what the store owed then, and at the next start.
  struct Trial {
    Holdings before, atTheKill, owed, after;
  };

  void Judge(Spend spend, const Trial& held, bool owes, const std::string& trialName) {
    const auto& [before, atTheKill, owed, after] = held;
    ++tally.kills;
    const bool spent = spend == Spend::Boxes         ? atTheKill.keys < before.keys
                       : spend == Spend::PowerUpShop ? atTheKill.coins < before.coins
                                                     : atTheKill != before || owes;
    ++(spent ? tally.spentAndOwed : tally.beforeTheSpend);
    const auto exceeds = [](const Holdings& a, const Holdings& b) {
      return a.coins > b.coins || a.diamonds > b.diamonds || a.keys > b.keys || a.powerUps > b.powerUps || a.xp > b.xp;
    };
    Holdings expected = before;
    if (spend == Spend::Boxes) {
      // The contents are drawn at the tap: what was owed then, with the keys gone, is all that may come.
      expected = spent ? atTheKill + owed : before;
      const bool lost = spent && !owes && atTheKill - before == Holdings{0, 0, -kBoxes, 0, 0};
      EXPECT_FALSE(lost) << trialName << ": the keys were spent and the boxes' contents neither granted nor owed";
      tally.lostSpends += lost;
    } else if (spend == Spend::PowerUpShop) {
      expected = spent ? before + kBasicPack : before;
      EXPECT_EQ(atTheKill.powerUps > before.powerUps, spent)
          << trialName << ": the coins and the pack were saved apart";
    } else if (spend == Spend::Puzzle) {
      // Each results pays a round's free coins, so only the diamonds are the puzzle's.
      expected.diamonds += kPuzzleDiamonds;
      expected.coins = after.coins;
      expected.xp = after.xp;
    } else {
      expected = before + Winnings(spend);
    }
    if (spend == Spend::LevelUp) {
      // Besides its diamonds, the level pays one drawn reward: a few power-ups or keys.
      const Holdings drawn = after - before;
      const bool oneOfItsRewards = drawn.keys == 0 ? drawn.powerUps == 1 || drawn.powerUps == 2
                                                   : drawn.keys == kKeysOfALevel && drawn.powerUps == 0;
      EXPECT_TRUE(oneOfItsRewards) << trialName << ": the results paid " << drawn;
      expected.keys = oneOfItsRewards ? after.keys : before.keys;
      expected.powerUps = oneOfItsRewards ? after.powerUps : before.powerUps;
    }
    tally.wrongGrants += exceeds(after, expected);
    tally.lostSpends += exceeds(expected, after);
    EXPECT_EQ(after, expected) << trialName;
  }

  /// A round's winnings, left alone, once for each way of ending it.
  const Holdings& Winnings(Spend spend) {
    if (!winnings.contains(spend)) winnings.emplace(spend, UnkilledGain(spend));
    return winnings.at(spend);
  }

  std::map<Spend, Holdings> winnings;
  SpendTally tally;
};

TEST_F(KilledGrants, EachIsMadeOnceWhenTheKillFallsBetweenItsHalves) {
  for (int trial = 0; trial < 3; ++trial) Expect(static_cast<Grant>(trial), trial);
}

TEST_F(KilledGrants, DISABLED_EachIsMadeOnceUnderAHundredAimedKills) {
  constexpr int kKills = 100;
  std::mt19937 random{std::random_device{}()};
  for (int trial = 0; trial < kKills; ++trial) {
    Expect(static_cast<Grant>(trial % 3), trial,
           std::chrono::microseconds(std::uniform_int_distribution(0, 2000)(random)));
  }
  std::cout << tally.kills << " aimed kills, " << tally.missed
            << " of them without a save to aim at: " << tally.beforeBoth << " before the grant, " << tally.between
            << " between its two halves, " << tally.afterBoth << " after it\n";
}

TEST_F(KilledSpends, EachIsSavedWithWhatItIsOwedWhenTheKillFollowsItsWrite) {
  int trial = 0;
  for (const Spend spend : kSpends) Expect(spend, trial++, {});
}

TEST_F(KilledSpends, DISABLED_EachIsSavedWithWhatItIsOwedUnderAHundredAimedKillsEach) {
  constexpr int kKills = 100;
  std::mt19937 random{std::random_device{}()};
  int trial = 0;
  for (const Spend spend : kSpends) {
    const SpendTally before = tally;
    // The way from a round's end to its results takes some milliseconds: those kills spread over it, and on into the
    // results' first payments.
    const int latest = spend == Spend::EndedRound ? 8000 : 2000;
    for (int kill = 0; kill < kKills; ++kill) {
      Expect(spend, trial++, std::chrono::microseconds(std::uniform_int_distribution(0, latest)(random)));
    }
    std::cout << NameOf(spend) << ": " << tally.kills - before.kills << " aimed kills, "
              << tally.beforeTheSpend - before.beforeTheSpend << " before the spend, "
              << tally.spentAndOwed - before.spentAndOwed << " after it; " << tally.wrongGrants - before.wrongGrants
              << " wrong grants, " << tally.lostSpends - before.lostSpends << " lost spends\n";
  }
}

}  // namespace
