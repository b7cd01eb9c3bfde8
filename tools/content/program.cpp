/*
 * Runs a child process with its three standard streams tied to files in memory, and waits for it
 * to end. The input is complete before the child starts and the output is read after it has ended,
 * so the two need not keep in step.
 */
#include "program.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/element.h"
#include "engine/base/parse.h"

namespace {

/// A file in memory. Unlike a pipe it never fills up, and the sound tools can seek in it.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes = {}) : m_Descriptor(memfd_create("content", MFD_CLOEXEC)) {
    // `pwrite` leaves the file offset at 0, where the child, which shares it, starts to read.
    if (pwrite(m_Descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) Fail();
  }
  MemoryFile(const MemoryFile&) = delete;
  ~MemoryFile() { close(m_Descriptor); }

  int descriptor() const { return m_Descriptor; }

  std::string Read() const {
    // The seek gives the size; `pread` then ignores the offset that it moved.
    std::string bytes(lseek(m_Descriptor, 0, SEEK_END), '\0');
    if (pread(m_Descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) Fail();
    return bytes;
  }

 private:
  [[noreturn]] static void Fail() { throw ContentError("temporary file", std::strerror(errno)); }

  int m_Descriptor;
};

}  // namespace

std::string RunProgram(std::vector<std::string> arguments, std::string_view input, const std::string& where) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const MemoryFile in(input), out, errors;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.descriptor(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.descriptor(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors.descriptor(), STDERR_FILENO);
  pid_t child = 0;
  // `posix_spawnp` returns the error number instead of setting `errno`.
  const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure) throw ContentError(where, "cannot run " + arguments[0] + ": " + std::strerror(failure));

  int status = 0;
  // The raw status is 0 only for a normal exit with code 0, so death by a signal counts as failure
  // too.
  if (waitpid(child, &status, 0) != child || status != 0) {
    throw ContentError(where, arguments[0] + " failed: " + std::string(Trimmed(errors.Read())));
  }
  return out.Read();
}
