/*
 * Takes destroyed subtrees apart with an explicit stack in place of nested destructors, so that
 * the work can stop after any step and resume in a later frame.
 */
#include "engine/scene/graveyard.h"

#include "engine/scene/component.h"
#include "engine/scene/object.h"

void Graveyard::Bury(std::unique_ptr<Living> dead, int64_t frame) { m_Waiting.push_back({std::move(dead), frame}); }

void Graveyard::FreeShare(int64_t frame) {
  int freed = 0;
  while (!Empty() && (freed < kLeastAFrame || NextFrame() <= frame - kMostFramesKept)) freed += FreeNext();
}

void Graveyard::FreeAll() {
  while (!Empty()) FreeNext();
}

bool Graveyard::FreeNext() {
  if (m_Open.empty()) {
    Buried buried = std::move(m_Waiting.front());
    m_Waiting.pop_front();
    if (auto* object = dynamic_cast<Object*>(buried.dead.get())) {
      buried.dead.release();
      m_OpenFrame = buried.frame;
      OpenObject(std::unique_ptr<Object>(object));
      return false;
    }
    return true;  // A component, freed as `buried` goes.
  }
  Open& deepest = m_Open.back();
  auto& children = deepest.object->m_Children;
  if (deepest.next < children.size()) {
    // `next` moves on before the call, because `OpenObject` pushes onto `m_Open` and may move its
    // elements, after which `deepest` dangles. The slot stays behind as a null pointer.
    OpenObject(std::move(children[deepest.next++]));
    return false;
  }
  m_Open.pop_back();  // Its components and children are gone: this frees the object alone.
  return true;
}

void Graveyard::OpenObject(std::unique_ptr<Object> object) {
  object->m_Components.clear();
  m_Open.push_back({std::move(object)});
}
