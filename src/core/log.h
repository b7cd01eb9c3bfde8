#pragma once

#include <string>

#include "core/singleton.h"

/// The log queue, which any thread may write to and of which twenty lines a frame are printed, and the log file.
class LogManger : public SingleObject<LogManger> {
 public:
  static void Log(std::string text);
  static void LogWaring(std::string text);
  static void LogError(std::string text);

  /// With both switches on, every line that reaches the console is also appended to the log file.
  void Init(bool isListenApplicaton, bool isLogToFile);
  static std::string logFilePath();

 private:
  void Update() override;
};
