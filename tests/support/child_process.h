#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "support/journeys/journey.h"

/// One of the project's programs, run by a test and talked to over its standard input and output. It never outlives
/// the test. Waits that take too long throw.
class ChildProcess {
 public:
  enum class Errors { Shown, InOutput };

  /// `program` is a file beside the test program, such as "lumenfold-server". With a `memoryCapMiB`, a child that
  /// takes more memory fails instead of taking the machine's. With a `user`, it runs as that user and group, whose
  /// files' permissions are checked, as the tests' own are not.
  ChildProcess(const std::string& program, std::vector<std::string> arguments, Errors errors = Errors::Shown,
               size_t memoryCapMiB = 0, std::optional<uid_t> user = {});
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t Id() const { return m_Id; }

  void WriteLine(const std::string& line);
  /// Nothing once its output has ended.
  std::optional<std::string> ReadLine(double seconds = 300);
  /// Ends its input and waits for it to exit. Gives its exit code, or 128 plus the signal that ended it.
  int Finish();
  /// The same after a signal: SIGTERM asks it to stop, SIGKILL is a pulled plug.
  int Kill(int signal);

 private:
  pid_t m_Id = 0;
  int m_Socket = -1;
  std::string m_Unread;
  std::optional<int> m_ExitCode;
};

/// A game in a `lumenfold-drive` of its own: a second player, or one run of several on the same data folder.
class OtherPlayer : public Player {
 public:
  /// `device` names its data folder inside the test's folder.
  explicit OtherPlayer(const std::string& device, std::vector<std::string> flags = {"--offline"});

  Json TryCommand(const std::string& line) override;

  ChildProcess process;
};
