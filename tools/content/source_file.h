#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/element.h"

/// The text of a content file. Throws `ContentError` when it cannot be read.
inline std::string ReadSource(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw ContentError(file.string(), "cannot be read");
  return {std::istreambuf_iterator<char>(stream), {}};
}
