/*
 * Compiles the assets on each run, but packs them only if the hash of what goes into the packs
 * differs from the last run's stamp or a file of that run is gone.
 */
#include "compiler.h"

#include <algorithm>

#include "assets.h"
#include "core/app_const.h"
#include "core/util.h"
#include "engine/base/files.h"
#include "engine/base/parse.h"
#include "packs/delivery.h"
#include "source_file.h"
#include "tool_versions.h"

namespace fs = std::filesystem;

namespace {

/// A stamp is the hash of what the last run packed, followed by the files that it wrote, one to a line.
bool IsCurrent(const std::string& stamp, const std::string& hash) {
  const auto lines = SplitList(stamp, '\n');
  return !lines.empty() && lines.front() == hash &&
         std::all_of(lines.begin() + 1, lines.end(), [](std::string_view file) { return fs::exists(file); });
}

}  // namespace

void CompileContent(const fs::path& content, const fs::path& output, const Cache& cache) {
  const fs::path rulesFile = content / "packs.xml";
  const fs::path stampFile = output / "content.stamp";
  const std::string rules = ReadSource(rulesFile);
  const std::vector<CompiledAsset> assets = CompileAssets(content, cache);

  std::string inputs = ToolVersion::kPacks + AppConst::AppVersion + fs::absolute(output).native() + rules;
  for (const CompiledAsset& asset : assets) inputs += asset.hash;
  std::string stamp = Util::Md5String(inputs);
  if (IsCurrent(Files::ReadIfPresent(stampFile).value_or(""), stamp)) return;

  const std::vector<PackPlan> plans = PlanPacks(assets, Element::Parse(rules, rulesFile));
  // The old stamp goes before any pack is written and the new one comes last, so a run that breaks
  // off leaves none and the next run packs again. Planning comes earlier still, so its faults
  // leave the output as it was.
  fs::remove(stampFile);
  for (const fs::path& file : DeliverPacks(plans, fs::absolute(output), cache)) stamp += "\n" + file.native();
  Files::Replace(stampFile, stamp);
}
