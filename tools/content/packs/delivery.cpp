/*
 * Makes all packs in memory, sorts them into three folders by how each is delivered, and brings
 * those folders on disk in line. The folder maps hold views, not copies, so the strings behind
 * them must stay unchanged until the last folder is written. The version is worked out before
 * that, because it compares the new file list with the one still on disk.
 */
#include "packs/delivery.h"

#include <fmt/core.h>

#include <chrono>
#include <map>

#include "core/app_const.h"
#include "core/util.h"
#include "engine/assets/built_in.h"
#include "engine/assets/pack_manifest.h"
#include "engine/base/files.h"
#include "jobs.h"
#include "packs/pack_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileList = "files.txt";
constexpr const char* kVersionFile = "version.txt";

/// The files of one folder: their bytes by name.
using Folder = std::map<std::string, std::string_view>;

std::string ManifestPack(const PackManifest& manifest, const Cache& cache) {
  const CompiledAsset text{AssetKind::Text, PackManifest::kAssetName, "", manifest.ToXml()};
  return WritePack({.assets = {&text}}, cache);
}

/// Rises whenever the list changes, also over a fresh build, so that a game with older packs updates them.
std::string ResourceVersion(const fs::path& service, const std::string& fileList) {
  using namespace std::chrono;
  const std::optional<std::string> current = Files::ReadIfPresent(service / kVersionFile);
  // An unchanged list keeps its version, so building the same packs again does not look like an
  // update.
  if (current && Files::ReadIfPresent(service / kFileList) == fileList) return *current;
  const auto now = duration_cast<seconds>(system_clock::now() - sys_days(year(2020) / January / 1));
  // The last part of the app version gives way to the seconds since the start of 2020: "1.4.2"
  // would become "1.4." and that count.
  return fmt::format("{}.{}", AppConst::AppVersion.substr(0, AppConst::AppVersion.rfind('.')), now.count());
}

// Deletes what is not in `files`, subfolders included, and leaves a file alone if its bytes
// already match.
void Mirror(const Folder& files, const fs::path& folder) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!files.contains(entry.path().filename())) fs::remove_all(entry.path());
  }
  // The jobs need access by index, which a map does not offer.
  const std::vector<std::pair<std::string, std::string_view>> list(files.begin(), files.end());
  RunAllInParallel(list.size(), [&](size_t i) {
    const auto& [name, bytes] = list[i];
    if (Files::ReadIfPresent(folder / name) != bytes) Files::Replace(folder / name, bytes);
  });
}

/// The store that has a resource path of its own is served the same files.
void LinkFolder(const fs::path& link, const fs::path& target) {
  fs::create_directories(link.parent_path());
  // If the link exists, this removes the link itself and not the files behind it.
  fs::remove_all(link);
  // The target is written relative to the link's own folder, so the link still holds when the
  // whole output folder is moved.
  fs::create_directory_symlink(target.lexically_relative(link.parent_path()), link);
}

}  // namespace

std::vector<fs::path> DeliverPacks(const std::vector<PackPlan>& plans, const fs::path& output, const Cache& cache) {
  std::vector<std::string> bytes(plans.size()), ownManifests(plans.size());
  std::vector<PackManifest::Pack> listed(plans.size());
  RunAllInParallel(plans.size(), [&](size_t i) {
    // Each job writes only to its own slots in the vectors, so no lock is needed.
    bytes[i] = WritePack(plans[i], cache);
    listed[i] = {
        plans[i].file, Util::Md5String(bytes[i]), {plans[i].dependencies.begin(), plans[i].dependencies.end()}};
    ownManifests[i] = PackManifest{{listed[i]}}.ToXml();
  });

  Folder builtIn, packaged, service;
  PackManifest manifest;
  std::string keyList, fileList;
  for (size_t i = 0; i < plans.size(); ++i) {
    const PackPlan& plan = plans[i];
    builtIn[plan.file] = service[plan.file] = bytes[i];
    for (const CompiledAsset* asset : plan.assets) keyList += asset->key + "|" + plan.file + "\n";
    // Packs of the First kind stay out of the manifest. On-demand packs are listed in it but not
    // packaged, and are served with a manifest of their own; the remaining ones are both listed
    // and packaged.
    if (plan.delivery != Delivery::First) manifest.packs.push_back(listed[i]);
    if (plan.delivery == Delivery::OnDemand) {
      service[plan.file + ".manifest"] = ownManifests[i];
    } else {
      packaged[plan.file] = bytes[i];
      fileList += plan.file + "|" + listed[i].hash + "\n";
    }
  }
  const std::string manifestPack = ManifestPack(manifest, cache);
  // The manifest pack's hash is part of the list, so a change in the manifest also changes the
  // list and, with it, the version.
  fileList += fmt::format("{}|{}", AppConst::AssetDir, Util::Md5String(manifestPack));
  const fs::path serviceFolder = (output / "file-service" / AppConst::ResWebPath()).parent_path();
  const std::string version = ResourceVersion(serviceFolder, fileList);
  // The views of both lists are taken only now that they are complete, since appending to a string
  // may move its bytes.
  builtIn[BuiltIn::kKeyList] = keyList;
  packaged[AppConst::AssetDir] = service[AppConst::AssetDir] = manifestPack;
  packaged[kFileList] = service[kFileList] = fileList;
  service[kVersionFile] = version;

  std::vector<fs::path> written;
  for (const auto& [files, folder] :
       {std::pair(&builtIn, output / "assets" / BuiltIn::kFolder),
        std::pair(&packaged, output / "assets" / AppConst::AssetDir), std::pair(&service, serviceFolder)}) {
    Mirror(*files, folder);
    for (const auto& file : *files) written.push_back(folder / file.first);
  }
  LinkFolder((output / "file-service" / AppConst::ResIosPath).parent_path(), serviceFolder);
  return written;
}
