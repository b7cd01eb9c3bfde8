/*
 * Kills a game process at a chosen moment of its file writes, and reads back what its store then
 * holds. An Aim names a folder, an event, a file name prefix and a delay; a thread waits for that
 * event through inotify and then sends SIGKILL. Joining the thread hands its result to the test.
 */
#include "support/aimed_kill.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "core/json.h"
#include "engine/base/files.h"

namespace fs = std::filesystem;

Holdings Holdings::In(const Json& player) {
  int64_t powerUps = 0;
  // The power field is itself JSON text inside the JSON, so it is decoded again before its counts
  // are summed.
  for (const auto& [kind, count] : JsonExtensions::DecodeJson(player["power"].Text()).Members()) {
    powerUps += count.AsLong();
  }
  return {player["coinCount"].AsLong(), player["diamonCount"].AsLong(), player["keyCount"].AsLong(), powerUps,
          player["xpCount"].AsLong()};
}

std::ostream& operator<<(std::ostream& out, const Holdings& held) {
  return out << held.coins << " coins, " << held.diamonds << " diamonds, " << held.keys << " keys, " << held.powerUps
             << " power-ups, " << held.xp << " experience";
}

std::optional<fs::path> Find(const fs::path& data, const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.path().filename() == name) return entry.path();
  }
  return std::nullopt;
}

Json StoredValues(const fs::path& data) {
  // Throws if the store has not been written yet.
  std::string text = Files::Read(Find(data, kStoreFile).value());
  for (char& byte : text) byte ^= 0x5A;
  return Json::Parse(text);
}

Aim Aim::AfterTheNextSave(const fs::path& data, std::chrono::microseconds delay) {
  // The event is a rename into the folder. The store must already exist, since its folder is taken
  // from it.
  return {Find(data, kStoreFile)->parent_path(), IN_MOVED_TO, kStoreFile, delay};
}

AimedKill::AimedKill(pid_t game, Aim aim) : m_Watch(inotify_init1(IN_NONBLOCK)), m_Aim(std::move(aim)) {
  const bool watched = !m_Aim.folder.empty();
  // The watch is set before the constructor returns, so writes made from then on are seen. An
  // empty folder means no watch, just the delay.
  if (watched && inotify_add_watch(m_Watch, m_Aim.folder.c_str(), m_Aim.mask) < 0) {
    ADD_FAILURE() << "cannot watch " << m_Aim.folder;
  }
  m_Killer = std::thread([this, game, watched] {
    m_Missed = watched && !AwaitEvents(m_Aim.name, m_Aim.nth);
    if (!m_Missed) std::this_thread::sleep_for(m_Aim.delay);
    kill(game, SIGKILL);
  });
}

AimedKill::~AimedKill() {
  // The thread still reads the descriptor, so it is joined before the close.
  if (m_Killer.joinable()) Report();
  close(m_Watch);
}

bool AimedKill::Missed() {
  if (m_Killer.joinable()) Report();
  return m_Missed;
}

void AimedKill::Report() {
  m_Killer.join();
  EXPECT_FALSE(m_Missed) << "the kill missed its window: write " << m_Aim.nth << " of a file \"" << m_Aim.name
                         << "*\" in " << m_Aim.folder << " never came, so the game was killed only after 20 s";
}

bool AimedKill::AwaitEvents(std::string_view name, int count) const {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < giveUp) {
    pollfd waiting{m_Watch, POLLIN, 0};
    // Waking every 100 ms lets the loop notice its deadline.
    if (poll(&waiting, 1, 100) <= 0) continue;
    alignas(inotify_event) char buffer[4096];
    const ssize_t size = read(m_Watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && std::string_view(event->name).starts_with(name) && --count == 0) return true;
      // Events vary in length, because the name follows the fixed part.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return false;
}
