#include "engine/scene/scene.h"
#include "engine/scene/schema.h"

namespace {

/// Scales its object, undistorted, just enough to cover its parent: a backdrop on a screen of any shape.
class CoverParent : public Component {
  void LateUpdate() override {
    const Ref<Object> parent = object()->Parent();
    const Vec2 space = parent ? parent->Size() : Scene::Get().Root().Size();
    const Vec2 ratio = space / glm::max(object()->Size(), Vec2{1});
    object()->localScale = Vec3{std::max(ratio.x, ratio.y)};
  }
};

REGISTER_COMPONENT(CoverParent);

}  // namespace
