#include "rooms/classic/pieces/couple_bars.h"
#include "rooms/rules/demo_cell.h"

/// The bars of the couple room's demonstration. The heart shows as soon as both are full.
class RulerClassMoveProgressCtrl : public Component, public CoupleBars {
 public:
  void Describe(Schema& schema) override {
    schema.Operation("Reset", Bind([this] { ResetBars(); })).Operation("ShowHeart", Bind([this] { ShowHeart(); }));
  }

  void AddProgress(int type, int value) {
    if (CoupleBars::AddProgress(type, value) && CheckIsGetBingo()) ShowHeart();
  }

 private:
  void Awake() override { InitBars(object()); }
};

/// Its cell, whose special type is the side that it moves.
class RulerClassMoveNodeCtrl : public RulerBingoGridNode {
  void Describe(Schema& schema) override { schema.Field("progressCtrl", progressCtrl); }

  void DoNodeSelect() override {
    RulerBingoGridNode::DoNodeSelect();
    if (!seleced || specilType == 0) return;
    CoupleBars::ShowFigure(object(), specilType);
    progressCtrl->AddProgress(specilType, 1);
  }

  void RestNode() override {
    RulerBingoGridNode::RestNode();
    CoupleBars::ShowFigure(object(), 0);
  }

  Ref<RulerClassMoveProgressCtrl> progressCtrl;
};

REGISTER_COMPONENT(RulerClassMoveProgressCtrl);
REGISTER_COMPONENT(RulerClassMoveNodeCtrl);
