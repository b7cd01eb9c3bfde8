#pragma once

#include <filesystem>
#include <vector>

#include "cache.h"
#include "compiled_asset.h"

/// Renders, composes and checks everything under the content folder. Throws `ContentError`, with a line for each fault.
std::vector<CompiledAsset> CompileAssets(const std::filesystem::path& content, const Cache& cache);
