#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/draw/bitmap.h"
#include "engine/draw/sprite.h"

using TextureRef = std::shared_ptr<Texture>;

/// A PNG, a JPEG or a `PackedPicture`. It stays encoded until its pixels are needed, so a run that draws nothing
/// decodes nothing.
class Texture {
 public:
  /// For the game's own pictures. A broken one is reported by its `name` when it is first drawn.
  static TextureRef FromBytes(std::string encoded, std::string name = "picture");
  /// Throws `std::runtime_error` when the file cannot be read.
  static TextureRef FromFile(const std::filesystem::path& file);
  static TextureRef FromBitmap(const Bitmap& bitmap);

  /// For pictures from outside (photos, downloads): null unless it is a sound PNG or JPEG of a bearable size.
  static TextureRef TryDecode(std::string encoded);
  static TextureRef TryDecodeFile(const std::filesystem::path& file);
  /// The bytes of a picture file; nothing for one that is missing or cannot be read, for what is no file, and for a
  /// file larger than any picture.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);

  /// In pixels; 0 for a broken picture.
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  /// Tells it from every other texture of this run.
  uint64_t Id() const { return m_Id; }

  /// Decodes it anew on every call, if it can in the memory of `spare`. Throws `std::runtime_error` for a broken
  /// picture.
  Bitmap Decode(Pixels spare = {}) const;
  /// The largest square from its middle, scaled to `side` pixels.
  TextureRef SquareThumbnail(int side) const;
  /// What is transparent comes out white.
  std::string EncodeJpeg(int quality = 100) const;
  std::string EncodePng() const;

 private:
  Texture(std::string encoded, std::string name);

  std::string m_Encoded;
  std::string m_Name;
  uint64_t m_Id;
  int m_Width = 0;
  int m_Height = 0;
};

std::string EncodePng(const Bitmap& bitmap);

/// A sprite that shows a whole texture, one layout unit to a pixel. Null for a null texture.
SpriteRef MakeSprite(const TextureRef& texture, std::string name = "");
