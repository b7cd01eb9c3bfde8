#pragma once

#include <sys/resource.h>

#include <csignal>

/// While it lives, no file of this process can grow beyond a few bytes.
class FullDisk {
 public:
  FullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_Usual);
    const rlimit full{10, m_Usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  FullDisk(const FullDisk&) = delete;
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_Usual); }

 private:
  rlimit m_Usual{};
};
