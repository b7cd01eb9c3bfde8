// Pulls the plug on the real game at the moment it grants a purchase, the daily bonus or the timed bonus, and checks
// that each is granted exactly once all the same. The kills are aimed by watching the game's files: the short run
// kills where each grant used to go wrong, and the long run up to 2 ms after the first save of the player's store
// that follows the tap, which is where the grant and the other files' writes lie.
//
// The long run takes some minutes, so it is not part of the usual run:
//
//     build/bin/lumenfold-tests --gtest_also_run_disabled_tests --gtest_filter='KilledGrants.*'

#include <sys/inotify.h>

#include <csignal>
#include <random>

#include "core/json.h"
#include "data/history_records.h"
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

}  // namespace
