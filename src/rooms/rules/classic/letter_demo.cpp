/*
 * Daubing a cell that holds half a letter shows that half, and once both halves are daubed sends
 * them to the letter's place in the word row. The cell runs the shared step and passes itself to
 * the card, which looks for the other half among the neighbouring cells. The special types from
 * the script say which letter and which half a cell holds, so the script must put two halves of a
 * letter side by side.
 */
#include "rooms/classic/pieces/letter_pieces.h"
#include "rooms/rules/demo_card.h"

using namespace LetterPieces;

/// The word row of the letter room's demonstration.
class RluerPlazzProgressCtrl : public Component, public WordRow {
  void Awake() override { _progressList = Child("ProgressList"); }
};

/// Demonstrates the letter room: the halves of a letter join and fly into the word row.
class RulerPlazzPanelCtrl : public RulerBingoPanelCtrl {
 public:
  void Describe(Schema& schema) override {
    RulerBingoPanelCtrl::Describe(schema);
    schema.Field("progressCtrl", progressCtrl);
  }

  void ResetNodes() override {
    RulerBingoPanelCtrl::ResetNodes();
    progressCtrl->ShowAllProgress(false);
  }

  void RealNodeSelect(const DemoCell& node) {
    node->Child("PaoPao")->SetActive(false);
    if (!IsPiece(node->specilType)) return;
    // The shared daubing step has just switched the mark on; here the letter takes its place.
    node->seleced->SetActive(false);
    ShowNodeAlphabet(node);
    // The first half of a pair finds its partner undaubed and only shows itself. The second one
    // starts the flight, so a pair flies once.
    if (CheckOtherPartIsSelect(node)) FlyAlhabet(LetterOf(node->specilType), Child("Specil/alphabetFlyObj"), node);
  }

 private:
  /// The script must lay each letter the way its angle points.
  static constexpr std::array<int, kLetterCount> rotaionsIndexs{90, 0, 180, 270, 270};

  void ChildStart() override { progressCtrl->ShowAllProgress(false); }

  // The angle depends on the letter alone, so both halves turn alike: letter 0 gets 90 and letter
  // 2 gets 180.
  static void ShowNodeAlphabet(const DemoCell& node) {
    Show(node->object(), node->specilType, rotaionsIndexs.at(LetterOf(node->specilType)));
  }

  DemoCell GetOtherPartNode(const DemoCell& node) const {
    // Neighbours come as left, right, below, above, and the first with the same letter wins.
    for (const DemoCell& other : gird->GetNeighborNodes(node)) {
      if (IsPiece(other->specilType) && LetterOf(other->specilType) == LetterOf(node->specilType)) return other;
    }
    return nullptr;
  }

  bool CheckOtherPartIsSelect(const DemoCell& node) const {
    const DemoCell other = GetOtherPartNode(node);
    return other && other->IsSelected();
  }

  void FlyAlhabet(int index, const Ref<Object>& source, DemoCell node, Action<> callback = nullptr) {
    DemoCell other = GetOtherPartNode(node);
    // Puts the cell with piece 0 first, whichever half was daubed last. Both handles are local
    // copies, so the caller's cell stays as it was.
    if (PieceOf(node->specilType) != 0) std::swap(node, other);
    Fly(this, source, node->object(), other->object(), progressCtrl->GetProgress(index), std::move(callback));
  }

  Ref<RluerPlazzProgressCtrl> progressCtrl;
};

/// Its cell.
class RulerPlazzNodeCtrl : public RulerBingoGridNode {
  void Describe(Schema& schema) override { schema.Field("panelCtrl", panelCtrl); }

  void DoNodeSelect() override {
    RulerBingoGridNode::DoNodeSelect();
    panelCtrl->RealNodeSelect(this);
  }

  void RestNode() override {
    RulerBingoGridNode::RestNode();
    Child("PaoPao")->SetActive(true);
    Child("Done")->SetActive(false);
  }

  Ref<RulerPlazzPanelCtrl> panelCtrl;
};

REGISTER_COMPONENT(RluerPlazzProgressCtrl);
REGISTER_COMPONENT(RulerPlazzPanelCtrl);
REGISTER_COMPONENT(RulerPlazzNodeCtrl);
