/*
 * Runs one of the project's programs as a child whose standard input and output are one end of a
 * socket pair, while the test holds the other. The constructor forks and executes it, WriteLine
 * and ReadLine then exchange lines, and Finish ends the input, drains the output and reaps the
 * child. The exit code stored by Finish also tells Kill and the destructor that there is no
 * process left to signal. OtherPlayer lays the driver's protocol on top: one command line out, one
 * line of JSON back.
 */
#include "support/child_process.h"

#include <grp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>

#include "engine/base/application.h"
#include "startup/folder_lock.h"

namespace {

constexpr int kCannotRun = 127;
constexpr int kSignalled = 128;

void Check(bool succeeded, const char* what) {
  if (!succeeded) throw std::system_error(errno, std::generic_category(), what);
}

std::vector<std::string> WithDefaults(const std::string& device, std::vector<std::string> flags) {
  flags.insert(flags.begin(), {"--data", TestFolder() / device, "--set", "isCloseAds=true"});
  return flags;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

/// The address sanitizer reserves far more address space than it uses, so under it the cap is its own.
std::string WithMemoryCap(size_t mebibytes) {
  // Options from the environment stay in front: "a=1" with a cap of 512 becomes
  // "a=1:hard_rss_limit_mb=512".
  const char* options = std::getenv("ASAN_OPTIONS");
  const std::string before = options && *options ? std::string(options) + ":" : "";
  return before + "hard_rss_limit_mb=" + std::to_string(mebibytes);
}

void CapMemory(size_t mebibytes, const std::string& sanitizerOptions) {
  if (kSanitized) {
    setenv("ASAN_OPTIONS", sanitizerOptions.c_str(), 1);
  } else {
    // The shift turns mebibytes into bytes, 512 into 536870912. The limit is set in the child and
    // survives `execv`.
    const rlimit limit{mebibytes << 20, mebibytes << 20};
    setrlimit(RLIMIT_AS, &limit);
  }
}

/// A game on the test's own folder starts as after a kill of the test's game, which lets go of the folder.
const std::string& TakenOver(const std::string& device) {
  if (TestFolder() / device == Application::Get().persistentDataPath) FolderLock::Release();
  return device;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> arguments, Errors errors,
                           size_t memoryCapMiB, std::optional<uid_t> user) {
  arguments.insert(arguments.begin(), std::filesystem::canonical("/proc/self/exe").parent_path() / program);
  std::vector<char*> argv;
  // These pointers lead into `arguments`, which must not change from here until `execv`.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Made before the fork: a child of a program with threads may not allocate.
  const std::string sanitizerOptions = WithMemoryCap(memoryCapMiB);

  // Unlike a pipe, a socket can be written to without a SIGPIPE when the child has died.
  int ends[2];
  // Close-on-exec drops both ends when a child executes, but the copies that `dup2` makes lack the
  // flag, so just the standard streams stay open.
  Check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "socketpair");
  m_Id = fork();
  Check(m_Id >= 0, "fork");
  if (m_Id == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(ends[1], STDIN_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    if (errors == Errors::InOutput) dup2(ends[1], STDERR_FILENO);
    if (memoryCapMiB > 0) CapMemory(memoryCapMiB, sanitizerOptions);
    // The user comes last, because without root's rights the groups could no longer be changed.
    if (user && (setgroups(0, nullptr) != 0 || setgid(*user) != 0 || setuid(*user) != 0)) _exit(kCannotRun);
    execv(argv[0], argv.data());
    _exit(kCannotRun);
  }
  // If the parent kept this end open, its reads would never see the end of the child's output.
  close(ends[1]);
  m_Socket = ends[0];
}

ChildProcess::~ChildProcess() {
  if (!m_ExitCode && kill(m_Id, SIGKILL) == 0) waitpid(m_Id, nullptr, 0);
  close(m_Socket);
}

void ChildProcess::WriteLine(const std::string& line) {
  const std::string bytes = line + "\n";
  Check(send(m_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes), "writing to a child process");
}

// The time limit applies to each wait for more bytes, not to the whole line. Bytes after the
// newline stay for the next call: "ab\ncd" gives "ab" and keeps "cd". Text that ends without a
// newline is not returned.
std::optional<std::string> ChildProcess::ReadLine(double seconds) {
  size_t end;
  while ((end = m_Unread.find('\n')) == m_Unread.npos) {
    pollfd waiting{m_Socket, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(seconds * 1000)) == 0)
      throw std::runtime_error("a child process does not answer");
    char bytes[4096];
    const ssize_t count = read(m_Socket, bytes, sizeof bytes);
    if (count <= 0) return {};
    m_Unread.append(bytes, count);
  }
  const std::string line = m_Unread.substr(0, end);
  m_Unread.erase(0, end + 1);
  return line;
}

int ChildProcess::Finish() {
  if (m_ExitCode) return *m_ExitCode;
  // Closing just the writing half lets the child's last output still arrive. It is drained before
  // `waitpid`, since a child blocked on a full socket would never exit.
  shutdown(m_Socket, SHUT_WR);
  while (ReadLine()) continue;
  int status = 0;
  Check(waitpid(m_Id, &status, 0) == m_Id, "waitpid");
  // An exit with 3 gives 3, and an end by SIGKILL, signal 9, gives 137.
  m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalled + WTERMSIG(status);
  return *m_ExitCode;
}

int ChildProcess::Kill(int signal) {
  if (!m_ExitCode) kill(m_Id, signal);
  return Finish();
}

OtherPlayer::OtherPlayer(const std::string& device, std::vector<std::string> flags)
    : process("lumenfold-drive", WithDefaults(TakenOver(device), std::move(flags))) {}

Json OtherPlayer::TryCommand(const std::string& line) {
  process.WriteLine(line);
  // An ended driver becomes an answer that is not ok, so the caller decides whether that is a
  // failure.
  const std::optional<std::string> answer = process.ReadLine();
  return answer ? Json::Parse(*answer) : Json{{"ok", false}, {"error", "the driver has ended"}};
}
