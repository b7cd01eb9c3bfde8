#pragma once

#include "rooms/rules/themed/themed_demo_cell.h"
#include "rooms/themed/goal_meter.h"

/// Base of the bars of the counter demonstrations, which count on the `GoalMeter` of their object.
class DemoBar : public Component {
 public:
  void Describe(Schema& schema) override { schema.Operation("Reset", Bind(&DemoBar::Reset)); }
  /// Back to the one that the free centre gives.
  void Reset();

 protected:
  explicit DemoBar(int size) : m_Goal{0, size} {}
  void Show(bool animated) { Get<GoalMeter>()->Show(m_Goal, animated); }

  GoalProgress m_Goal;

 private:
  void Awake() override { Show(false); }
};

class RulerBellRingerValueCtrl : public DemoBar {
 public:
  RulerBellRingerValueCtrl();
  void AddFlower(const DemoCell& node);
};

class RulerTaiTanProgressCtrl : public DemoBar {
 public:
  RulerTaiTanProgressCtrl();
  void AddRounter(int count, bool isUpdateShape);
  void UpdateShape() { Show(true); }
};

/// A cell of the flower demonstration; its special type is its number of flowers, at least one.
class RulerBellRingerNodeCtrl : public ClearedDemoCell {
 public:
  void Describe(Schema& schema) override { schema.Field("valueCtrl", valueCtrl); }
  void DoNodeSelect() override;
  void RestNode() override;

  Ref<RulerBellRingerValueCtrl> valueCtrl;
};

/// A cell of the step demonstration.
class RulerTaiTanNodeCtrl : public RulerBingoGridNode {
 public:
  void Describe(Schema& schema) override { schema.Field("progresCtrl", progresCtrl); }
  void DoNodeSelect() override;

  Ref<RulerTaiTanProgressCtrl> progresCtrl;
};
