#include "engine/widgets/layout.h"

/// Makes a few boxes large and spaces them widely, and packs many. Its counts include the row's hidden template.
class SummaryBoxListSizeCtrl : public Component {
  static constexpr int flageCount = 4;
  static constexpr float startScal = 1.5f;

  void Update() override {
    const int count = object()->ChildCount();
    if (std::exchange(nowChildCount, count) == count) return;
    for (const Ref<Object>& box : object()->Children()) box->localScale = Vec3{count <= flageCount ? startScal : 1};
    const Ref<GridLayout> grid = TryGet<GridLayout>();
    if (grid && count >= 3) grid->spacing = {count == 3 ? 200 : count == 4 ? 80 : 50, 20};
  }

  int nowChildCount = 1;
};

REGISTER_COMPONENT(SummaryBoxListSizeCtrl);
