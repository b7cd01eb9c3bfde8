#include "server/log.h"

#include <unistd.h>

#include <cerrno>

namespace server {

void WriteErrorLine(std::string_view line) noexcept {
  // Straight to the descriptor, one write for the line and one for its end, so that nothing is buffered for later.
  for (std::string_view part : {line, std::string_view("\n")}) {
    while (!part.empty()) {
      const ssize_t written = ::write(STDERR_FILENO, part.data(), part.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;
      part.remove_prefix(static_cast<size_t>(written));
    }
  }
}

}  // namespace server
