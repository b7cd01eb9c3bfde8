// Builds any bytes as a flat template, as a downloaded level pack brings them, with every component that the game
// registers. The reader either builds the whole template or throws `ContentError`, and leaves no object behind.

#include "engine/draw/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "fuzz.h"

namespace {

/// Every sprite exists but one, so that both paths are taken.
SpriteRef AnySprite(const std::string& key) {
  static const SpriteRef sprite = MakeSprite(Texture::FromBitmap(Bitmap(4, 4)), "sprite");
  return key == "missing" ? nullptr : sprite;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzBytes(data, size);
  Scene& scene = Scene::Get();
  const int objects = scene.ObjectCount();
  try {
    CheckTemplate(Element::Parse(bytes, "fuzz.xml"), AnySprite);
  } catch (const ContentError&) {
  }
  // The steps of a frame forget the components that are gone.
  scene.FreeAllDestroyed();
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunLateUpdates();
  FUZZ_EXPECT(scene.ObjectCount() == objects);
  return 0;
}
