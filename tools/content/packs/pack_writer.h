#pragma once

#include <string>

#include "cache.h"
#include "packs/pack_plan.h"

/// The bytes of the pack's file, as `AssetPack` reads them.
std::string WritePack(const PackPlan& plan, const Cache& cache);
