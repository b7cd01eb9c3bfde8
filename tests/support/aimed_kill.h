#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "core/json.h"
#include "support/journeys/journey.h"

/// The name of the player's store in a data folder.
inline constexpr char kStoreFile[] = "gameData.gb";

/// What the player holds, as the stored record says: power-ups all together.
struct Holdings {
  static Holdings Of(Player& game) { return In(game.Command("player")["player"]); }
  /// From the player record.
  static Holdings In(const Json& player);

  Holdings operator-(const Holdings& other) const {
    return {coins - other.coins, diamonds - other.diamonds, keys - other.keys, powerUps - other.powerUps,
            xp - other.xp};
  }
  Holdings operator+(const Holdings& other) const {
    return {coins + other.coins, diamonds + other.diamonds, keys + other.keys, powerUps + other.powerUps,
            xp + other.xp};
  }
  bool operator==(const Holdings&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Holdings& held);

  int64_t coins = 0, diamonds = 0, keys = 0, powerUps = 0;
  /// Experience toward the next level.
  int64_t xp = 0;
};

/// A file of a data folder, once the game has made it.
std::optional<std::filesystem::path> Find(const std::filesystem::path& data, const std::string& name);

/// The player's store as the file has it.
Json StoredValues(const std::filesystem::path& data);

/// A moment in a game's file writes: the `nth` event of `mask` on a file of `folder` whose name starts with `name`,
/// and then `delay`. With no folder, the moment is now.
struct Aim {
  /// So long after the next save of the player's store in the data folder.
  static Aim AfterTheNextSave(const std::filesystem::path& data, std::chrono::microseconds delay = {});
  /// So long from now: for a moment that the game reaches within the answer to a line and keeps until the next step.
  static Aim FromNow(std::chrono::microseconds delay = {}) { return {{}, 0, {}, delay}; }

  std::filesystem::path folder;
  uint32_t mask;
  std::string name;
  std::chrono::microseconds delay{0};
  int nth = 1;
};

/// Kills a game at the moment aimed at, or when it has not come in 20 s. A kill that missed its moment fails the test:
/// what came after it says nothing of the window that it was aimed at.
class AimedKill {
 public:
  AimedKill(pid_t game, Aim aim);
  AimedKill(const AimedKill&) = delete;
  /// Waits for the kill, if `Missed` has not.
  ~AimedKill();

  /// Waits for the kill. Returns whether it missed, which has failed the test.
  bool Missed();

 private:
  bool AwaitEvents(std::string_view name, int count) const;
  /// Once, after the kill.
  void Report();

  int m_Watch;
  Aim m_Aim;
  bool m_Missed = false;
  std::thread m_Killer;
};
