#pragma once

#include <filesystem>

#include "cache.h"

/// Turns the content folder into the "assets" and "file-service" folders under `output`.
/// Throws `ContentError`, with a line for each fault, before it has changed any of them.
void CompileContent(const std::filesystem::path& content, const std::filesystem::path& output, const Cache& cache);
