#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/clip.h"
#include "engine/assets/asset.h"
#include "engine/assets/zip_archive.h"
#include "engine/base/element.h"
#include "engine/scene/schema.h"

/// A resource pack: a zip file whose index lists its assets by key. Loaded assets outlive their pack.
class AssetPack {
 public:
  static constexpr const char* kIndexFile = "index.xml";

  /// Null, with an error on the console that names the file, when the bytes are not a pack.
  static std::shared_ptr<AssetPack> Open(std::string bytes, const std::string& file);
  /// The same for a pack that stays on the disk, from which each asset is read when it is first loaded.
  static std::shared_ptr<AssetPack> OpenFile(const std::string& file);

  /// The key of the asset with a name ("coin"), a name in an atlas ("alphabet/1_0") or a whole key.
  std::optional<std::string> KeyOf(AssetKind kind, const std::string& name) const;

  /// None for an unknown key, and for a damaged asset, which is reported as a guarded error. A template gives a new
  /// instance at the top of the scene, with the sprites of this pack or else of `otherSprites`.
  Asset Load(AssetKind kind, const std::string& key, const SpriteLookup& otherSprites = nullptr);

  /// Builds an instance of a template ahead, in a moment with time to spare, so that the next `Load` of that key only
  /// places it and runs its creation steps. One instance is kept ready at a time, in all packs together: preparing
  /// another destroys it. False for an unknown key and for a damaged template, which is reported as `Load` would.
  bool Prepare(const std::string& key, const SpriteLookup& otherSprites = nullptr);
  /// Destroys the instance kept ready, if any; one that nobody will load should not wait in the scene.
  static void DiscardPrepared();
  /// The instance kept ready, if there is one that shows once placed.
  static Ref<Object> PreparedInstance();

  AssetPack(const AssetPack&) = delete;
  ~AssetPack();

 private:
  struct Entry {
    Element description;
    /// Kept for a small template, and so are the clips read from it.
    std::shared_ptr<const Element> flatTemplate;
    ClipLibrary clips;
    SpriteRef sprite;
    AudioClipRef sound;
  };

  template <class... Source>
  static std::shared_ptr<AssetPack> TryOpen(Source&&... source);
  explicit AssetPack(std::unique_ptr<ZipArchive> archive);

  Ref<Object> Instantiate(Entry& entry, const SpriteLookup& otherSprites);
  std::shared_ptr<const Element> FlatTemplate(Entry& entry) const;
  SpriteLookup SpritesFor(const SpriteLookup& otherSprites);
  Ref<Object> TakePrepared(const std::string& key);
  SpriteRef LoadSprite(Entry& entry);
  AudioClipRef LoadSound(Entry& entry);
  std::string Read(const Entry& entry) const;

  std::unique_ptr<ZipArchive> m_Archive;
  std::map<std::pair<AssetKind, std::string>, Entry> m_Entries;
};
