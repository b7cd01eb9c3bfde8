#pragma once

#include <mutex>

#include "engine/scene/scene.h"

/// The scene object "[GameManager]", which holds the component singletons. Created on first use.
Ref<Object> SingletonHolder();

/// Base of the managers that are components. Main thread only.
template <class T>
class SingleObject : public Component {
 public:
  /// The live instance: one found in the scene, or else a new one on the holder object.
  static T& instance() {
    if (!m_Instance) m_Instance = Scene::Get().FindComponent<T>();
    if (!m_Instance) m_Instance = SingletonHolder()->Add<T>();
    return *m_Instance;
  }

 private:
  static inline Ref<T> m_Instance;
};

/// Base of the managers that are plain objects. They live for the whole run and may be reached from any thread.
template <class T>
class SingleSysObj {
 public:
  virtual ~SingleSysObj() = default;

  static T& instance() {
    // Recursive, because `Init` may ask for the very instance it is setting up.
    static std::recursive_mutex lock;
    const std::lock_guard hold(lock);
    if (!_instance) {
      _instance = new T;
      static_cast<SingleSysObj*>(_instance)->Init();
    }
    return *_instance;
  }

 protected:
  virtual void Init() {}

 private:
  static inline T* _instance = nullptr;
};
