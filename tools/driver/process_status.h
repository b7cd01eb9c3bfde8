#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string_view>

/// A number from the kernel's status page of a process, such as "VmRSS" (in KiB). Throws when there is none.
int64_t ProcessStatus(pid_t process, std::string_view field);
