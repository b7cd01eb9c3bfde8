#pragma once

#include <string>

#include "engine/assets/asset.h"

/// The resources that ship with the program, by key: an asset's path under content/, without its extension.
namespace BuiltIn {

/// Inside `Application::assetsPath`: the packs, and the list of "key|pack file" lines that says where each key is.
inline constexpr const char* kFolder = "BuiltIn";
inline constexpr const char* kKeyList = "keys.txt";

/// None for an unknown key. Throws `ContentError` when the program's asset folder is missing.
Asset Load(AssetKind kind, const std::string& key);

/// Builds an instance of the template ahead for the next `Load` of its key; see `AssetPack::Prepare`.
bool Prepare(const std::string& key);

template <class T>
AssetHandle<T> Load(const std::string& key) {
  return Load(AssetTraits<T>::kind, key).template As<T>();
}

}  // namespace BuiltIn
