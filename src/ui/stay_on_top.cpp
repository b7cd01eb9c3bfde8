#include "engine/scene/schema.h"

namespace {

/// Keeps its object above the screens that are opened after it. Of several, the one created last is on top.
class StayOnTop : public Component {
  void LateUpdate() override {
    const Ref<Object> parent = object()->Parent();
    if (parent && parent->OwnedChildren().back().get() != object()) object()->SetAsLastSibling();
  }
};

REGISTER_COMPONENT(StayOnTop);

}  // namespace
