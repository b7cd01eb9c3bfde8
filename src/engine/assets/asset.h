#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/audio/audio.h"
#include "engine/draw/sprite.h"
#include "engine/scene/object.h"

/// A text, or any other bytes.
struct TextAsset {
  std::string name;
  std::string text;
};

using TextAssetRef = std::shared_ptr<const TextAsset>;

enum class AssetKind { Template, Sprite, Sound, Text };
inline constexpr std::array<std::string_view, 4> kAssetKindNames{"Template", "Sprite", "Sound", "Text"};

/// The kind of asset that loading a `T` asks for, and the handle that it gives. A template gives a new instance.
template <class T>
struct AssetTraits;
template <>
struct AssetTraits<Object> {
  static constexpr AssetKind kind = AssetKind::Template;
  using Handle = Ref<Object>;
};
template <>
struct AssetTraits<Sprite> {
  static constexpr AssetKind kind = AssetKind::Sprite;
  using Handle = SpriteRef;
};
template <>
struct AssetTraits<AudioClip> {
  static constexpr AssetKind kind = AssetKind::Sound;
  using Handle = AudioClipRef;
};
template <>
struct AssetTraits<TextAsset> {
  static constexpr AssetKind kind = AssetKind::Text;
  using Handle = TextAssetRef;
};

template <class T>
using AssetHandle = typename AssetTraits<T>::Handle;

/// A loaded asset of any kind, or none.
class Asset {
 public:
  Asset() = default;
  template <class Handle>
  explicit Asset(Handle handle) {
    if (handle) m_Handle = std::move(handle);
  }

  explicit operator bool() const { return m_Handle.index() != 0; }

  /// Null when it is none, or of another kind.
  template <class T>
  AssetHandle<T> As() const {
    const auto* handle = std::get_if<AssetHandle<T>>(&m_Handle);
    return handle ? *handle : nullptr;
  }

 private:
  std::variant<std::monostate, Ref<Object>, SpriteRef, AudioClipRef, TextAssetRef> m_Handle;
};
