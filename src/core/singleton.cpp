/*
 * Finds the holder object by its name, creating it when the scene has none.
 */
#include "core/singleton.h"

Ref<Object> SingletonHolder() {
  constexpr const char* kName = "[GameManager]";
  const Ref<Object> found = Scene::Get().Find(kName);
  return found ? found : Object::Create(kName);
}
