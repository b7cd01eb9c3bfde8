#pragma once

#include <filesystem>
#include <vector>

#include "cache.h"
#include "packs/pack_plan.h"

/// Writes the packs into the three places under `output` where they are looked for, each with its lists, and takes
/// away what no longer belongs there. A file that is already right is left alone. Returns the paths of all the files.
///   assets/BuiltIn/           every pack, for built-in mode
///   assets/StreamingAssets/   the packaged data folder, for pack mode
///   file-service/             what the file service offers: the packaged files, the level packs, "version.txt"
std::vector<std::filesystem::path> DeliverPacks(const std::vector<PackPlan>& plans, const std::filesystem::path& output,
                                                const Cache& cache);
