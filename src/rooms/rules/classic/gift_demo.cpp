/*
 * A daubed cell runs the shared daubing step and then tells its card, which moves the gifts
 * already falling, drops a new one if the cell is in the top row, and opens the cell's shaft.
 * FallingGifts does the falling and asks the card for its cells and for whether a gift may pass
 * one. On a win the landed gifts are opened before the ordinary celebration.
 */
#include "rooms/classic/pieces/falling_gifts.h"
#include "rooms/rules/demo_card.h"

/// Demonstrates the gift room: gifts fall through daubed cells, and two on the bottom row are opened.
class RulerClassGiftpanleCtrl : public RulerBingoPanelCtrl, public FallingGifts<RulerBingoGridNode> {
 public:
  void Describe(Schema& schema) override {
    RulerBingoPanelCtrl::Describe(schema);
    schema.Operation("ShowGiftOpenEffect", Bind(&RulerClassGiftpanleCtrl::ShowGiftOpenEffect));
  }

  void GiftNodeSelect(const DemoCell& node) {
    MoveDownGifts();
    if (node->vert == kTopRow) PlaceGift(node, Child("Specil/gift"));
    OpenShaft(node);
  }

  void ShowGiftOpenEffect() { GiftObjects::Open(this, Child("GiftEffct"), TakeLandedGifts()); }

 private:
  const DemoCells& GiftCells() const override { return gird->allNodes; }
  bool LetsGiftPass(const RulerBingoGridNode& node) const override { return node.IsSelected(); }

  Routine ShowBingoEffectIen() override {
    constexpr float kOpeningTime = 3;
    ShowGiftOpenEffect();
    // Holds the ordinary effect back while the gifts open; with that effect's own three seconds
    // the routine takes about six.
    co_await Seconds(kOpeningTime);
    co_await RulerBingoPanelCtrl::ShowBingoEffectIen();
  }
};

/// Its cell.
class RulerClassGigtNodeCtrl : public RulerBingoGridNode {
  void Describe(Schema& schema) override { schema.Field("panelCtrl", panelCtrl); }

  void DoNodeSelect() override {
    // This has to come first: it sets the state that LetsGiftPass reads, so gifts can fall through
    // this cell in the same daub.
    RulerBingoGridNode::DoNodeSelect();
    panelCtrl->GiftNodeSelect(this);
  }

  void RestNode() override {
    RulerBingoGridNode::RestNode();
    Child("Shaft")->SetActive(false);
  }

  Ref<RulerClassGiftpanleCtrl> panelCtrl;
};

REGISTER_COMPONENT(RulerClassGiftpanleCtrl);
REGISTER_COMPONENT(RulerClassGigtNodeCtrl);
