#include "support/aimed_kill.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>

#include "core/json.h"
#include "engine/base/files.h"

namespace fs = std::filesystem;

Holdings Holdings::In(const Json& player) {
  int64_t powerUps = 0;
  for (const auto& [kind, count] : JsonExtensions::DecodeJson(player["power"].Text()).Members()) {
    powerUps += count.AsLong();
  }
  return {player["coinCount"].AsLong(), player["diamonCount"].AsLong(), player["keyCount"].AsLong(), powerUps};
}

std::ostream& operator<<(std::ostream& out, const Holdings& held) {
  return out << held.coins << " coins, " << held.diamonds << " diamonds, " << held.keys << " keys, " << held.powerUps
             << " power-ups";
}

std::optional<fs::path> Find(const fs::path& data, const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.path().filename() == name) return entry.path();
  }
  return std::nullopt;
}

Json StoredValues(const fs::path& data) {
  std::string text = Files::Read(Find(data, kStoreFile).value());
  for (char& byte : text) byte ^= 0x5A;
  return Json::Parse(text);
}

Aim Aim::AfterTheNextSave(const fs::path& data, std::chrono::microseconds delay) {
  return {Find(data, kStoreFile)->parent_path(), IN_MOVED_TO, kStoreFile, delay};
}

AimedKill::AimedKill(pid_t game, Aim aim) : m_Watch(inotify_init1(IN_NONBLOCK)) {
  inotify_add_watch(m_Watch, aim.folder.c_str(), aim.mask);
  m_Killer = std::thread([this, game, aim] {
    m_Missed = !AwaitEvents(aim.name, aim.nth);
    if (!m_Missed) std::this_thread::sleep_for(aim.delay);
    kill(game, SIGKILL);
  });
}

AimedKill::~AimedKill() {
  if (m_Killer.joinable()) m_Killer.join();
  close(m_Watch);
}

bool AimedKill::Missed() {
  m_Killer.join();
  return m_Missed;
}

bool AimedKill::AwaitEvents(std::string_view name, int count) const {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < giveUp) {
    pollfd waiting{m_Watch, POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    alignas(inotify_event) char buffer[4096];
    const ssize_t size = read(m_Watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && std::string_view(event->name).starts_with(name) && --count == 0) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return false;
}
