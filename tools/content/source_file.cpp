/*
 * Reads a source file whole, and reports one that yields no bytes object as a `ContentError`.
 */
#include "source_file.h"

#include "engine/base/element.h"
#include "engine/base/files.h"

std::string ReadSource(const std::filesystem::path& file) {
  std::optional<std::string> bytes = Files::ReadIfPresent(file);
  if (!bytes) throw ContentError(file, "cannot be read");
  return std::move(*bytes);
}
