#include "engine/assets/asset_pack.h"

#include <filesystem>

#include "engine/base/console.h"
#include "engine/base/guard.h"
#include "engine/base/parse.h"
#include "engine/draw/texture.h"
#include "engine/scene/template.h"

namespace {

// Small templates, such as effects, are built again and again. A whole screen is not, and parsed it takes half a MiB.
constexpr size_t kLargestKeptTemplate = 8 << 10;

std::filesystem::path KeyPath(const Element& description) { return description.Value("key"); }

/// The instance that a pack has built ahead, and for which key.
struct Prepared {
  const AssetPack* pack = nullptr;
  std::string key;
  BuiltTemplate built;
};

Prepared& PreparedSlot() {
  // Never freed, as the packs that forget it at exit may outlive any static.
  static Prepared* const prepared = new Prepared;
  return *prepared;
}

}  // namespace

template <class... Source>
std::shared_ptr<AssetPack> AssetPack::TryOpen(Source&&... source) {
  try {
    return std::shared_ptr<AssetPack>(new AssetPack(std::make_unique<ZipArchive>(std::forward<Source>(source)...)));
  } catch (const ContentError& error) {
    Console::Print(LogType::Error, error.what());
    return nullptr;
  }
}

std::shared_ptr<AssetPack> AssetPack::Open(std::string bytes, const std::string& file) {
  return TryOpen(std::move(bytes), file);
}

std::shared_ptr<AssetPack> AssetPack::OpenFile(const std::string& file) { return TryOpen(file); }

AssetPack::AssetPack(std::unique_ptr<ZipArchive> archive) : m_Archive(std::move(archive)) {
  const std::string& file = m_Archive->name();
  for (Element& description : Element::Parse(m_Archive->Read(kIndexFile), file).children) {
    const auto kind = std::ranges::find(kAssetKindNames, description.tag);
    if (kind == kAssetKindNames.end()) throw ContentError(file, "unknown kind of asset <" + description.tag + ">");
    Entry& entry = m_Entries[{static_cast<AssetKind>(kind - kAssetKindNames.begin()), description.Value("key")}];
    entry.description = std::move(description);
  }
}

std::optional<std::string> AssetPack::KeyOf(AssetKind kind, const std::string& name) const {
  const std::string tail = "/" + name;
  std::optional<std::string> shortest;
  for (const auto& [id, entry] : m_Entries) {
    const auto& [entryKind, key] = id;
    if (entryKind != kind || !(key == name || key.ends_with(tail)) || entry.description.Find("borrowed")) continue;
    if (!shortest || key.size() < shortest->size()) shortest = key;
  }
  return shortest;
}

Asset AssetPack::Load(AssetKind kind, const std::string& key, const SpriteLookup& otherSprites) {
  const auto found = m_Entries.find({kind, key});
  if (found == m_Entries.end()) return {};
  Entry& entry = found->second;
  // As `Guarded`, but the place is named only for a failure: a template asks for each of its sprites by name.
  try {
    switch (kind) {
      case AssetKind::Template: {
        const Ref<Object> prepared = TakePrepared(key);
        return Asset(prepared ? prepared : Instantiate(entry, otherSprites));
      }
      case AssetKind::Sprite: return Asset(LoadSprite(entry));
      case AssetKind::Sound: return Asset(LoadSound(entry));
      case AssetKind::Text:
        return Asset(TextAssetRef(new TextAsset{KeyPath(entry.description).filename(), Read(entry)}));
    }
  } catch (...) {
    ReportCurrentException(key + " in " + m_Archive->name());
  }
  return {};
}

AssetPack::~AssetPack() {
  // The scene still owns the instance, which the next preparation or discard destroys; no load can take it now.
  if (PreparedSlot().pack == this) PreparedSlot().pack = nullptr;
}

bool AssetPack::Prepare(const std::string& key, const SpriteLookup& otherSprites) {
  const Prepared& ready = PreparedSlot();
  if (ready.pack == this && ready.key == key && ready.built.instance) return true;
  DiscardPrepared();
  const auto found = m_Entries.find({AssetKind::Template, key});
  if (found == m_Entries.end()) return false;
  return Guarded(key + " in " + m_Archive->name(), [&] {
    const std::shared_ptr<const Element> flat = FlatTemplate(found->second);
    PreparedSlot() = {this, key, BuildTemplate(*flat, SpritesFor(otherSprites))};
  });
}

void AssetPack::DiscardPrepared() { ::Destroy(std::exchange(PreparedSlot(), {}).built.instance); }

Ref<Object> AssetPack::PreparedInstance() {
  const Prepared& ready = PreparedSlot();
  return ready.pack && ready.built.active ? ready.built.instance : nullptr;
}

Ref<Object> AssetPack::TakePrepared(const std::string& key) {
  if (PreparedSlot().pack != this || PreparedSlot().key != key) return nullptr;
  const BuiltTemplate built = std::exchange(PreparedSlot(), {}).built;
  return built.instance ? PlaceTemplate(built) : nullptr;
}

Ref<Object> AssetPack::Instantiate(Entry& entry, const SpriteLookup& otherSprites) {
  const std::shared_ptr<const Element> flat = FlatTemplate(entry);
  const SpriteLookup sprites = SpritesFor(otherSprites);
  return PlaceTemplate(entry.flatTemplate ? BuildTemplate(*flat, sprites, entry.clips) : BuildTemplate(*flat, sprites));
}

std::shared_ptr<const Element> AssetPack::FlatTemplate(Entry& entry) const {
  if (entry.flatTemplate) return entry.flatTemplate;
  const std::string xml = Read(entry);
  auto flat = std::make_shared<const Element>(Element::Parse(xml, KeyPath(entry.description)));
  if (xml.size() <= kLargestKeptTemplate) entry.flatTemplate = flat;
  return flat;
}

SpriteLookup AssetPack::SpritesFor(const SpriteLookup& otherSprites) {
  return [this, &otherSprites](const std::string& key) {
    const SpriteRef own = Load(AssetKind::Sprite, key).As<Sprite>();
    return own || !otherSprites ? own : otherSprites(key);
  };
}

SpriteRef AssetPack::LoadSprite(Entry& entry) {
  if (entry.sprite) return entry.sprite;
  const Element& description = entry.description;
  const std::string file = description.Value("file");
  const TextureRef texture = Texture::FromBytes(Read(entry), file + " in " + m_Archive->name());
  const Rect region{Vec2{0}, Vec2(texture->Width(), texture->Height())};
  if (region.Empty()) throw ContentError(file, "not a picture");
  const std::filesystem::path key = KeyPath(description);
  entry.sprite = std::make_shared<Sprite>(Sprite{key.filename(), key.parent_path().filename(), texture, region,
                                                 ParseVector(description.Value("size")),
                                                 ParseVector(description.Value("border"))});
  return entry.sprite;
}

AudioClipRef AssetPack::LoadSound(Entry& entry) {
  if (!entry.sound) entry.sound = AudioClip::FromBytes(Read(entry), KeyPath(entry.description).filename());
  return entry.sound;
}

std::string AssetPack::Read(const Entry& entry) const { return m_Archive->Read(entry.description.Value("file")); }
