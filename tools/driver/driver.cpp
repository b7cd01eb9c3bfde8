/*
 * Feeds command lines to registered functions and steps the game by fixed frames on their behalf.
 * `Execute` looks up the first word, passes the rest to the command and turns its result or
 * exception into an answer. Commands advance the game through `RunFrames`, which also times each
 * frame and, if asked, draws it.
 */
#include "driver/driver.h"

#include <fmt/core.h>

#include <thread>

#include "driver/frame_times.h"
#include "engine/base/clock.h"
#include "engine/base/console.h"
#include "engine/frame.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// A static inside a function exists from its first use, so other files can add commands during
// static initialisation, whatever their order.
std::map<std::string, Driver::Command>& Commands() {
  static std::map<std::string, Driver::Command> commands;
  return commands;
}

}  // namespace

bool Driver::AddCommands(std::initializer_list<std::pair<const char*, Command>> commands) {
  // `insert` keeps the present entry, so the first command added under a name wins.
  Commands().insert(commands.begin(), commands.end());
  return true;
}

Driver::Driver(const Launch& launch) : m_Realtime(launch.realtime) {
  launch.SetUpDevice();
  if (!m_Realtime) Clock::UseVirtualWall(Clock::WallNow());
  Application& application = Application::Get();
  application.setClipboard = [this](const std::string& text) { clipboard = text; };
  application.getClipboard = [this] { return clipboard; };
  application.openUrl = [this](const std::string& url) {
    Console::Print(LogType::Log, "open " + url);
    openedUrls.push_back(url);
  };
}

Driver::~Driver() {
  Application& application = Application::Get();
  // The callbacks hold `this` and must not outlive the driver.
  application.setClipboard = application.openUrl = nullptr;
  application.getClipboard = nullptr;
}

Json Driver::Execute(std::string_view line) {
  try {
    Arguments arguments(line);
    const std::string name = arguments.Word("a command");
    const auto command = Commands().find(name);
    if (command == Commands().end()) throw std::runtime_error(fmt::format("unknown command \"{}\"", name));

    const Json result = command->second(*this, arguments);
    Json answer{{"ok", true}};
    for (const auto& [key, value] : result.Members()) answer.Set(key, value);
    if (Application::Get().quitRequested) answer.Set("quit", true);
    return answer;
  } catch (const std::exception& error) {
    return {{"ok", false}, {"error", error.what()}};
  }
}

void Driver::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    if (m_Realtime) KeepPace();
    const std::array clocks{&FrameTimes::Elapsed(), &FrameTimes::Cpu()};
    // The laps start after `KeepPace`, so the wait for real time is not counted as logic.
    std::ranges::for_each(clocks, &FrameTimes::BeginFrame);
    const auto began = SteadyClock::now();
    RunFrame(kFrameTime);
    std::ranges::for_each(clocks, &FrameTimes::EndLogic);
    if (!drawsEveryFrame) continue;
    m_Display.Draw(began);
    m_FrameDrawn = Clock::FrameCount();
    std::ranges::for_each(clocks, &FrameTimes::EndDrawing);
  }
}

// Rounds up to whole frames: 0.11 s is 3.3 frames and runs 4. The small slack keeps a rounding
// error in the division from adding a frame, so 0.1 s runs 3.
void Driver::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3))); }

const Bitmap& Driver::Draw() {
  m_Display.Draw();
  return m_Display.Pixels();
}

const Bitmap& Driver::Seen() {
  return drawsEveryFrame && m_FrameDrawn == Clock::FrameCount() ? m_Display.Pixels() : Draw();
}

void Driver::KeepPace() {
  // Time spent waiting for a command is not made up for.
  m_NextFrame = std::max(m_NextFrame, SteadyClock::now());
  std::this_thread::sleep_until(m_NextFrame);
  // The next deadline counts from this one, not from the moment of waking, so small oversleeps do
  // not add up.
  m_NextFrame += std::chrono::round<SteadyClock::duration>(std::chrono::duration<double>(kFrameTime));
}
