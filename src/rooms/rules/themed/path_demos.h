#pragma once

#include "rooms/rules/demo_card.h"

/// A cell of the ice demonstration: its daub breaks its ice.
class RulerSonwBingoNodeCtrl : public RulerBingoGridNode {
 public:
  void Describe(Schema& schema) override { schema.Field("iceBreadEffect", iceBreadEffect); }
  void DoNodeSelect() override;
  void RestNode() override;

  Ref<Object> iceBreadEffect;
};

/// The card of the frog demonstration. The frog appears on the cell of special type 1.
class RulerQingWaBIngoPanelCtrl : public RulerBingoPanelCtrl {
 public:
  void Describe(Schema& schema) override;
  void DoNodeSelectd(const DemoCell& node);
  /// Moves the frog to the top of the middle column.
  void DoQingWaMove();
  void DoResetPanel();

 private:
  Ref<Object> qingwa() const { return Child("Qingwa"); }
};

class RulerQingWaBingoNodeCtrl : public RulerBingoGridNode {
 public:
  void DoNodeSelect() override;
};
