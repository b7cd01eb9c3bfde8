/*
 * Turns a player's steps into command lines for the driver, and boots the game that a Journey
 * plays in its own process. Steps that must succeed go through Command, which throws on a refusal;
 * questions and retries use TryCommand. A Journey has to boot before its first command, because
 * `driver()` throws while there is none.
 */
#include "support/journeys/journey.h"

#include <fmt/core.h>

// `here` defaults to the caller's position and each step passes its own on, so the error names the
// line in the test.
Json Player::Command(const std::string& line, Here here) {
  Json answer = TryCommand(line);
  if (!answer["ok"].AsBool()) {
    // GoogleTest reports the exception as the test's failure.
    throw std::runtime_error(fmt::format("{}:{}: {}: {}", here.file_name(), here.line(), line, answer["error"].Text()));
  }
  return answer;
}

void Player::Step(double seconds, Here here) { Command(fmt::format("step {}", seconds), here); }
void Player::Until(const std::string& path, double seconds, Here here) {
  Command(fmt::format("until {} {}", path, seconds), here);
}
void Player::Tap(const std::string& path, Here here) { Command("tap " + path, here); }
void Player::Type(const std::string& text, Here here) { Command("type " + text, here); }
void Player::Back(Here here) { Command("back", here); }
std::string Player::TextOf(const std::string& path, Here here) { return Command("text " + path, here)["text"].Text(); }
// With a limit of 0 nothing is waited for, and any answer that is not ok counts as not shown.
bool Player::IsShown(const std::string& path) { return TryCommand(fmt::format("until {} 0", path))["ok"].AsBool(); }
void Player::Shot(const std::string& file, Here here) { Command("shot " + file, here); }

void Player::TapWhenReady(const std::string& path, double seconds, Here here) {
  constexpr double kRetryTime = 0.1;
  // The wait is in game time: 30 s means about 300 tries, with a step of 0.1 s after each refusal.
  for (double waited = 0; waited < seconds; waited += kRetryTime) {
    if (TryCommand("tap " + path)["ok"].AsBool()) return;
    Step(kRetryTime, here);
  }
  // The last try throws, so a timeout reports why the driver refused the tap.
  Tap(path, here);
}

void Journey::BootEmpty(std::vector<std::string> flags, Clock::WallTime wall) {
  const auto namesServer = [](const std::string& flag) { return flag == "--server" || flag.ends_with("-port"); };
  if (std::ranges::none_of(flags, namesServer)) flags.push_back("--offline");
  // The defaults go in front, so the test's own flags come after them.
  flags.insert(flags.begin(),
               {"--seed", "1", "--set", "isCloseAds=true", "--data", Application::Get().persistentDataPath});
  m_Launch = Launch::Parse(Launch::Host::Driver, flags).value();
  m_Driver.emplace(m_Launch);
  if (!m_Launch.realtime) Clock::UseVirtualWall(wall);
}

void Journey::Boot(std::vector<std::string> flags, Clock::WallTime wall) {
  BootEmpty(std::move(flags), wall);
  m_Launch.OpenFirstScene();
  driver().RunFrames();
}
