// Pulls the plug on the real game at the moment it grants a purchase, the daily bonus or the timed bonus, and checks
// that each is granted exactly once all the same. The kills are aimed by watching the game's files: the short run
// kills where each grant used to go wrong, and the long run up to 2 ms after the first save of the player's store
// that follows the tap, which is where the grant and the other files' writes lie.
//
// The long run takes some minutes, so it is not part of the usual run:
//
//     build/bin/lumenfold-tests --gtest_also_run_disabled_tests --gtest_filter='KilledGrants.*'

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "core/json.h"
#include "data/history_records.h"
#include "engine/base/files.h"
#include "support/child_process.h"
#include "support/engine_test.h"
#include "support/journeys/lobby_journey.h"

namespace fs = std::filesystem;

namespace {

constexpr char kStoreFile[] = "gameData.gb";
constexpr int kKeysInPack = 66;
constexpr int64_t kTimedBonusAtLevelOne = 61;
constexpr char kTimedBonusKey[] = "PlayerLastGetSpecitBounsTime";

/// What the player holds, as the stored record says.
struct Holdings {
  static Holdings Of(Player& game) { return In(game.Command("player")["player"]); }
  /// From the player record.
  static Holdings In(const Json& player) {
    int64_t powerUps = 0;
    for (const auto& [kind, count] : JsonExtensions::DecodeJson(player["power"].Text()).Members()) {
      powerUps += count.AsLong();
    }
    return {player["coinCount"].AsLong(), player["diamonCount"].AsLong(), player["keyCount"].AsLong(), powerUps};
  }

  Holdings operator-(const Holdings& other) const {
    return {coins - other.coins, diamonds - other.diamonds, keys - other.keys, powerUps - other.powerUps};
  }
  bool operator==(const Holdings&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Holdings& held) {
    return out << held.coins << " coins, " << held.diamonds << " diamonds, " << held.keys << " keys, " << held.powerUps
               << " power-ups";
  }

  int64_t coins = 0, diamonds = 0, keys = 0, powerUps = 0;
};

/// A file of a data folder, once the game has made it.
std::optional<fs::path> Find(const fs::path& data, const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.path().filename() == name) return entry.path();
  }
  return std::nullopt;
}

/// The player's store as the file has it.
Json StoredValues(const fs::path& data) {
  std::string text = Files::Read(Find(data, kStoreFile).value());
  for (char& byte : text) byte ^= 0x5A;
  return Json::Parse(text);
}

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

/// A moment in a game's file writes: the first event of `mask` on a file of `folder` whose name starts with `name`,
/// and then `delay`.
struct Aim {
  fs::path folder;
  uint32_t mask;
  std::string name;
  std::chrono::microseconds delay{0};
};

/// Kills a game at the moment aimed at, or when it has not come in 20 s.
class AimedKill {
 public:
  AimedKill(pid_t game, Aim aim) : m_Watch(inotify_init1(IN_NONBLOCK)) {
    inotify_add_watch(m_Watch, aim.folder.c_str(), aim.mask);
    m_Killer = std::thread([this, game, aim] {
      m_Missed = !AwaitEvent(aim.name);
      if (!m_Missed) std::this_thread::sleep_for(aim.delay);
      kill(game, SIGKILL);
    });
  }
  AimedKill(const AimedKill&) = delete;
  ~AimedKill() {
    if (m_Killer.joinable()) m_Killer.join();
    close(m_Watch);
  }

  /// Waits for the kill.
  bool Missed() {
    m_Killer.join();
    return m_Missed;
  }

 private:
  bool AwaitEvent(std::string_view name) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
      pollfd waiting{m_Watch, POLLIN, 0};
      if (poll(&waiting, 1, 100) <= 0) continue;
      alignas(inotify_event) char buffer[4096];
      const ssize_t size = read(m_Watch, buffer, sizeof buffer);
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && std::string_view(event->name).starts_with(name)) return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return false;
  }

  int m_Watch;
  bool m_Missed = false;
  std::thread m_Killer;
};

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
      AimedKill aimed(game.process.Id(), delay ? AfterTheNextSave(data, *delay) : BetweenTheHalves(grant, data));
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

  /// So long after the next save of the player's store.
  static Aim AfterTheNextSave(const fs::path& data, std::chrono::microseconds delay) {
    return {Find(data, kStoreFile)->parent_path(), IN_MOVED_TO, kStoreFile, delay};
  }

  /// Where the grant used to be made twice or lost: as the purchase is being struck off the store's list, and right
  /// after a bonus's first save, before its record or its second save.
  static Aim BetweenTheHalves(Grant grant, const fs::path& data) {
    if (grant == Grant::Purchase) return {data, IN_CREATE, "lumenfold-purchases."};
    return AfterTheNextSave(data, {});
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
