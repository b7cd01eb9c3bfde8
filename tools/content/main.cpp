/*
 * Compiles one folder into another from the command line and exits with 0 when done, 1 after a
 * failure and 2 after wrong usage.
 */
#include <fmt/core.h>

#include "compiler.h"
#include "engine/base/parse.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: lumenfold-content CONTENT_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  try {
    CompileContent(argv[1], argv[2], Cache(Cache::DefaultFolder()));
    return 0;
  } catch (const std::exception& error) {
    for (const std::string_view line : SplitList(error.what(), '\n')) fmt::print(stderr, "error: {}\n", line);
    return 1;
  }
}
