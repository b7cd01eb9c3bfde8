#pragma once

// What the fuzz targets share. A target aborts, which the fuzzer reports with the input, when a decoder breaks one of
// its promises; an exception that a decoder lets out counts the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/app_const.h"

#define FUZZ_EXPECT(condition)                                                     \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                \
    }                                                                              \
  } while (false)

inline std::string FuzzBytes(const uint8_t* data, size_t size) {
  // Nothing to log: the decoders' warnings would drown the fuzzer's own lines.
  AppConst::IsOpenLog = false;
  return {reinterpret_cast<const char*>(data), size};
}
