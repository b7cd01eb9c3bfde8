/*
 * Copies templates, removes objects after a delay and fits images to their sprites.
 */
#include "ui/copies.h"

#include "core/scheduler.h"

Ref<Object> ShowCopy(const Ref<Object>& source, const Ref<Object>& parent) {
  const Ref<Object> copy = Instantiate(source, parent ? parent : source->Parent());
  // The template is usually hidden, and its copy would be hidden too.
  copy->SetActive(true);
  return copy;
}

Ref<Object> ShowCopy(const Ref<Object>& source, const Ref<Object>& parent, Vec3 position) {
  const Ref<Object> copy = ShowCopy(source, parent);
  copy->SetPosition(position);
  return copy;
}

void DestroyAfter(const Ref<Object>& object, float seconds, Action<> then) {
  const auto destroy = [object, then] {
    Destroy(object);
    then();
  };
  // The wait belongs to the scheduler and not to the object, so `then` does not depend on the
  // object staying alive.
  SchudleManger::instance().Schudle(destroy, seconds);
}

void ShowAtNativeSize(const Ref<Image>& image, SpriteRef sprite) {
  image->sprite = std::move(sprite);
  // The size comes from the sprite, so the sprite has to be set first.
  image->SetNativeSize();
}
