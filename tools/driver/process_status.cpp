/*
 * Reads the process's status page under /proc line by line up to the label, colon included, then
 * lets stoll skip the padding and ignore the unit.
 */
#include "driver/process_status.h"

#include <fmt/core.h>

#include <fstream>

int64_t ProcessStatus(pid_t process, std::string_view field) {
  std::ifstream status(fmt::format("/proc/{}/status", process));
  const std::string label = fmt::format("{}:", field);
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(label)) return std::stoll(line.substr(label.size()));
  }
  throw std::runtime_error(fmt::format("process {} reports no {}", process, field));
}
