#pragma once

#include <fcntl.h>
#include <unistd.h>

/// Silences stderr while it lives. The system's libraries complain at length about a missing display or sound card,
/// where the player needs one clear line.
class MutedStderr {
 public:
  MutedStderr() : m_Saved(dup(STDERR_FILENO)) {
    if (m_Saved >= 0) ReplaceStderr(open("/dev/null", O_WRONLY));
  }
  MutedStderr(const MutedStderr&) = delete;
  ~MutedStderr() { ReplaceStderr(m_Saved); }

 private:
  static void ReplaceStderr(int file) {
    if (file < 0) return;
    dup2(file, STDERR_FILENO);
    close(file);
  }

  int m_Saved;
};
