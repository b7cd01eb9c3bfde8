// Opens any bytes as a resource pack, as the asset loader opens a downloaded one, and loads every asset that its index
// lists. A pack that is not one gives null; a damaged asset gives none and a guarded error; nothing else may escape.
// A sprite decodes to the size that it claims, and a manifest is written back to the same packs.

#include "engine/assets/asset_pack.h"
#include "engine/assets/pack_manifest.h"
#include "engine/base/guard.h"
#include "engine/draw/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "fuzz.h"

namespace {

/// What the index lists, read as the pack reads it; empty when it cannot be.
std::vector<Element> Listed(const std::string& bytes) {
  try {
    return Element::Parse(ZipArchive(bytes, "fuzz").Read(AssetPack::kIndexFile), "index").children;
  } catch (const ContentError&) {
    return {};
  }
}

/// A template is built as the pack would build it, but not woken: what the game's screens do when they wake is not
/// the reader's business.
void CheckTemplateOf(const std::string& bytes, const Element& listed) {
  try {
    const Element flat = Element::Parse(ZipArchive(bytes, "fuzz").Read(listed.Value("file")), "template");
    CheckTemplate(flat, [](const std::string&) { return nullptr; });
  } catch (const ContentError&) {
  }
  // The steps of a frame forget the components that are gone.
  Scene& scene = Scene::Get();
  scene.FreeAllDestroyed();
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunLateUpdates();
}

void CheckSprite(AssetPack& pack, const std::string& key) {
  const SpriteRef sprite = pack.Load(AssetKind::Sprite, key).As<Sprite>();
  if (!sprite) return;
  FUZZ_EXPECT(sprite->texture->Width() > 0 && sprite->texture->Height() > 0);
  try {
    const Bitmap bitmap = sprite->texture->Decode();
    FUZZ_EXPECT(bitmap.width == sprite->texture->Width() && bitmap.height == sprite->texture->Height());
  } catch (const std::runtime_error&) {
  }
}

void CheckText(AssetPack& pack, const std::string& key) {
  const TextAssetRef text = pack.Load(AssetKind::Text, key).As<TextAsset>();
  if (!text || text->name != PackManifest::kAssetName) return;
  try {
    const PackManifest manifest = PackManifest::Parse(text->text);
    const PackManifest again = PackManifest::Parse(manifest.ToXml());
    FUZZ_EXPECT(again.packs.size() == manifest.packs.size());
    for (size_t i = 0; i < manifest.packs.size(); ++i) {
      FUZZ_EXPECT(again.packs[i].path == manifest.packs[i].path && again.packs[i].hash == manifest.packs[i].hash &&
                  again.packs[i].dependencies == manifest.packs[i].dependencies);
    }
  } catch (const ContentError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzBytes(data, size);
  const std::shared_ptr<AssetPack> pack = AssetPack::Open(bytes, "fuzz.pakvex");
  if (pack) {
    for (const Element& listed : Listed(bytes)) {
      const std::string key = listed.Value("key");
      pack->KeyOf(AssetKind::Sprite, key);
      if (listed.tag == "Template") CheckTemplateOf(bytes, listed);
      if (listed.tag == "Sprite") CheckSprite(*pack, key);
      if (listed.tag == "Sound") pack->Load(AssetKind::Sound, key);
      if (listed.tag == "Text") CheckText(*pack, key);
    }
  }
  TakeGuardedErrors();
  return 0;
}
