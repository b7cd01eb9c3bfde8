/*
 * Queues log lines from any thread and prints them from the frame update. The Log functions only
 * push; Update drains the queue to the console, and the hook that Init sets there appends to the
 * file, so a queued line reaches the file no earlier than it is printed.
 */
#include "core/log.h"

#include <execinfo.h>
#include <fmt/core.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "core/app_const.h"
#include "core/locked_queue.h"
#include "engine/base/console.h"

namespace {

constexpr int perframeMaxLogsCount = 20;
constexpr uintmax_t kLargestFileKept = 5 * 1024 * 1024;

struct LogItem {
  LogType type;
  std::string message;
};

LockedQueue<LogItem> logs;

std::string StackTrace() {
  std::array<void*, 16> frames;
  const int count = backtrace(frames.data(), frames.size());
  // All the names share one allocated block, so a single free releases them. The block is null on
  // failure, which the loop checks.
  const std::unique_ptr<char*[], decltype(&std::free)> names(backtrace_symbols(frames.data(), count), std::free);
  std::string trace;
  for (int i = 0; names && i < count; ++i) trace += fmt::format("\n{}", names[i]);
  return trace;
}

// A line that cannot be written is lost: this runs while errors are being reported, and must not raise another.
void AppendToFile(const std::string& path, LogType type, std::string text) {
  if (type == LogType::Error || type == LogType::Exception) text += " error info:------>>>>>" + StackTrace();
  // Opened and closed for each line, so the text has left the stream's buffer before the next one.
  std::ofstream(path, std::ios::app | std::ios::binary)
      << fmt::format("{0}:{1}-->>>{2}\r\n", DateTime::Now().Format("%y-%m-%d %H:%M:%S"), Console::TypeName(type), text);
}

void PrepareFile(const std::filesystem::path& path) {
  create_directories(path.parent_path());
  // Checked once, from Init, so the file can outgrow the limit during a run. Resizing empties it
  // but keeps it.
  if (exists(path) && file_size(path) > kLargestFileKept) resize_file(path, 0);
}

}  // namespace

void LogManger::Log(std::string text) { logs.Push({LogType::Log, std::move(text)}); }
void LogManger::LogWaring(std::string text) { logs.Push({LogType::Warning, std::move(text)}); }
void LogManger::LogError(std::string text) { logs.Push({LogType::Error, std::move(text)}); }

std::string LogManger::logFilePath() { return AppConst::TempDir() + "app.log"; }

void LogManger::Init(bool isListenApplicaton, bool isLogToFile) {
  if (!isLogToFile) return;
  PrepareFile(logFilePath());
  if (isListenApplicaton) Console::SetHook(std::bind_front(AppendToFile, logFilePath()));
}

void LogManger::Update() {
  logs.Drain(perframeMaxLogsCount, [](const LogItem& line) {
    // The switch is read at printing time. While it is off, lines are still taken out and dropped,
    // so the queue does not grow.
    if (AppConst::IsOpenLog) Console::Print(line.type, line.message);
  });
}
