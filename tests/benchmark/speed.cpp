// How long the game takes, and how much memory.

#include <fmt/core.h>

#include <fstream>
#include <thread>

#include "benchmark/benchmark.h"
#include "benchmark/bot.h"
#include "driver/process_status.h"

namespace {

constexpr int kSeed = 1;
// Logic touches little memory, so it is held to a plain limit. Drawing is held to the synthetic scene of the same run,
// which lays about as much over the screen as the busiest room.
constexpr double kLogicLimitMs = 0.5;
// Multiples of SceneReference: if that is 2 ms, drawing may take 3 ms at p99 and the longest frame
// 12 ms.
constexpr double kDrawToScene = 1.5;
constexpr double kFrameToScene = 6;
constexpr double kMemoryLimitMiB = 120;

/// The CPU time that a process's main thread has used.
double CpuSeconds(const ChildProcess& process) {
  // The first number in the file is the time spent on a core, in nanoseconds. A missing or
  // unreadable file falls through to the throw, so it can't pass for zero CPU time.
  double nanoseconds = 0;
  if (std::ifstream(fmt::format("/proc/{}/schedstat", process.Id())) >> nanoseconds) return nanoseconds / 1e9;
  throw std::runtime_error("the kernel does not tell a thread's CPU time");
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CpuMs(const Json& stats, const char* what, const char* percentile) {
  return stats["cpu"][what][percentile].AsDouble();
}

/// Leaves out the frames that catch up on a screen which is already open; the part "start" measures those.
void BeginDrawing(Bot& bot) {
  bot.Command("draw on");
  bot.Step(1);
  // The result is dropped on purpose: the call closes the stretch with the catching up in it, and
  // the next Stats starts after it.
  bot.Stats();
}

/// The worst figures of several stretches of play.
struct Worst {
  // Keeps the maximum of each figure on its own, so the three may come from different stretches.
  void Include(const Json& stats) {
    cpuFrameMs = std::max(cpuFrameMs, CpuMs(stats, "frameMs", "max"));
    // This `frameMs` sits outside `cpu` and is elapsed time, so it also holds the time spent
    // waiting.
    elapsedFrameMs = std::max(elapsedFrameMs, stats["frameMs"]["max"].AsDouble());
    peakMiB = std::max(peakMiB, stats["peakRssMiB"].AsDouble());
  }

  void Print() const {
    // The reference is asked for after the play, not before. When its last pass is over 30 s old,
    // more passes are taken first, so both sides share the machine's state.
    AtMostTimes("longest frame, screen changes included (CPU ms)", cpuFrameMs, SceneReference(), kFrameToScene);
    Note("the same with the waits for the disk and for a core (ms)", elapsedFrameMs);
    AtMost("resident memory at its peak (MiB)", peakMiB, kMemoryLimitMiB);
  }

  double cpuFrameMs = 0;
  double elapsedFrameMs = 0;
  double peakMiB = 0;
};

}  // namespace

void MeasureStart() {
  // Taken before the bot exists, so that launching its process counts towards the limit.
  const auto start = std::chrono::steady_clock::now();
  Bot bot(kSeed);
  bot.Command("draw on");
  bot.Until("GameResUpdateUI");
  // One more frame, so that the start screen is drawn and not merely present.
  bot.Step(Driver::kFrameTime);
  AtMost("from launching the driver to the start screen drawn (s)", SecondsSince(start), 0.3);
  Note("of that, CPU time (s)", CpuSeconds(bot.process));
  Note("of that, the first frame, with nothing yet on the screen (CPU ms)", CpuMs(bot.Stats(), "frameMs", "max"));
  bot.ReturnToLobby();
  Worst worst;
  // The Stats call above closed the launch, so this stretch runs from the start screen to the
  // lobby.
  worst.Include(bot.Stats());
  worst.Print();
}

void MeasureWindow() {
  constexpr std::chrono::seconds kSettling{8}, kWatched{4};
  constexpr char kSleeps[] = "voluntary_ctxt_switches";
  // Set before the launch so that the child inherits them. The final `false` keeps a value that
  // the environment already has.
  setenv("SDL_VIDEODRIVER", "dummy", false);
  setenv("SDL_AUDIODRIVER", "dummy", false);
  ChildProcess game("lumenfold", {"--offline", "--data", TestFolder() / "window", "--set", "isCloseAds=true"});
  // This is the game itself and not a driver, so real time has to pass: 8 s to settle, then 4 s
  // under watch.
  std::this_thread::sleep_for(kSettling);
  const double cpu = CpuSeconds(game), sleeps = ProcessStatus(game.Id(), kSleeps);
  std::this_thread::sleep_for(kWatched);
  Note("the window's sleeps a second, in the lobby", (ProcessStatus(game.Id(), kSleeps) - sleeps) / kWatched.count());
  // Only the difference over the watched time counts: 1.32 s of CPU in 4 s is 33 %.
  AtMost("its share of a core (%)", 100 * (CpuSeconds(game) - cpu) / kWatched.count(), 33);
}

void MeasureRound() {
  constexpr int kDefaultCalls = 2;
  Bot bot(kSeed);
  bot.BecomeVeteran();
  // BecomeVeteran left the calls at their fastest, which would shorten the round.
  bot.SetCallSpeed(kDefaultCalls);
  // Read after the preparation, so the veteran's own round is not charged to this figure.
  const double before = CpuSeconds(bot.process);
  bot.EnterRoom(1, Bot::Cards::Most);
  bot.PlayRound();
  bot.ReturnToLobby();
  AtMost("8 cards without drawing, from lobby to lobby (CPU s)", CpuSeconds(bot.process) - before, 1);
}

void MeasureRooms() {
  Bot bot(kSeed);
  bot.BecomeVeteran();
  bot.usesPowerUps = true;
  // Comes after BecomeVeteran, so that the preparing round is neither drawn nor measured.
  BeginDrawing(bot);
  Worst worst;
  double logicMs = 0, drawMs = 0;
  fmt::print("  CPU ms:     logic p99  drawing p50    p99 | longest frame: entering  playing  leaving\n");
  for (int room = 1; room <= Bot::kRooms; ++room) {
    bot.EnterRoom(room, Bot::Cards::Most);
    // A Stats call after each step splits the room's visit into three stretches, whose longest
    // frames are printed side by side.
    const Json entering = bot.Stats();
    bot.PlayRound();
    const Json playing = bot.Stats();
    bot.ReturnToLobby();
    const Json leaving = bot.Stats();

    fmt::print("  room {:<2}{:>14.2f}{:>13.2f}{:>7.2f} |{:>24.1f}{:>9.1f}{:>9.1f}\n", room,
               CpuMs(playing, "logicMs", "p99"), CpuMs(playing, "drawMs", "p50"), CpuMs(playing, "drawMs", "p99"),
               CpuMs(entering, "frameMs", "max"), CpuMs(playing, "frameMs", "max"), CpuMs(leaving, "frameMs", "max"));
    for (const Json& stats : {entering, playing, leaving}) worst.Include(stats);
    // Logic and drawing are judged on the playing stretch alone; entering and leaving count only
    // in the longest frame and the memory.
    logicMs = std::max(logicMs, CpuMs(playing, "logicMs", "p99"));
    drawMs = std::max(drawMs, CpuMs(playing, "drawMs", "p99"));
  }
  AtMost("logic at p99 in the worst room, with its most cards (CPU ms)", logicMs, kLogicLimitMs);
  AtMostTimes("drawing at p99 in the worst room (CPU ms)", drawMs, SceneReference(), kDrawToScene);
  worst.Print();
}

void MeasureMenus() {
  Bot bot(kSeed);
  bot.BecomeVeteran();
  BeginDrawing(bot);
  // BeginDrawing has just closed its stretch, so the figures below cover this command alone.
  bot.Command("monkey 2000");
  Worst worst;
  worst.Include(bot.Stats());
  worst.Print();
}

void MeasureEndurance() {
  constexpr int kRounds = 200;
  Bot bot(kSeed);
  bot.BecomeVeteran();
  bot.glances = true;
  Json early, late;
  for (int round = 1; round <= kRounds; ++round) {
    // Cycles through the rooms: round 20 enters room 20 and round 21 room 1 again, so 200 rounds
    // visit each room ten times.
    bot.EnterRoom((round - 1) % Bot::kRooms + 1, Bot::Cards::Two);
    bot.PlayRound();
    bot.ReturnToLobby();
    late = bot.Stats();
    // The baseline waits until each room has been open once, so that what a first visit loads does
    // not count as growth.
    if (round == Bot::kRooms) early = late;
  }
  const double earlyMiB = early["rssMiB"].AsDouble(), lateMiB = late["rssMiB"].AsDouble();
  Note("objects after 20 rounds, one in each room", early["objects"].AsInt());
  // The limit is the early count itself: a single object more is a shortfall.
  AtMost("objects after 200", late["objects"].AsInt(), early["objects"].AsInt());
  Note("resident memory after 20 rounds (MiB)", earlyMiB);
  AtMost("resident memory after 200 (MiB)", lateMiB, kMemoryLimitMiB);
  // Growth from 100 to 104 MiB is 4 %, within the limit.
  AtMost("its growth (%)", 100 * (lateMiB / earlyMiB - 1), 5);
}
