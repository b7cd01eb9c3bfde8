#pragma once

#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

/// How near a card is to its goal.
struct GoalProgress {
  int have = 0;
  int need = 1;
};

/// Shows that as "have/need" and as a bar; a card that shows its collection instead has no bar.
class GoalMeter : public Component {
 public:
  void Describe(Schema& schema) override { schema.Field("progress", progress).Field("tip", tip); }
  void Show(GoalProgress goal, bool animated = true);

  Ref<Slider> progress;
  Ref<Text> tip;
};
