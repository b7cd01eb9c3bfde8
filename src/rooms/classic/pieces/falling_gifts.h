#pragma once

#include "engine/scene/component.h"

/// The gift objects of the gift room and of its demonstration. A cell's gift is its child "gift".
namespace GiftObjects {

void Place(const Ref<Object>& cell, const Ref<Object>& source);
void Drop(const Ref<Object>& fromCell, const Ref<Object>& toCell);
/// The opening scene: the gifts merge into its child "Gift", which opens and shows its child "Rewards".
void Open(const Ref<Component>& host, const Ref<Object>& scene, const std::vector<Ref<Object>>& gifts,
          Action<> showRewards = nullptr, Action<> callback = nullptr);

}  // namespace GiftObjects

/// How gifts fall down the columns of a card, real or demonstrated, whose cells are `Node`s.
template <class Node>
class FallingGifts {
 public:
  using Nodes = std::vector<Ref<Node>>;
  static constexpr int kTopRow = 4;
  static constexpr size_t kGiftsToWin = 2;

  /// Opens the shaft behind a daubed cell, which shows no daub mark.
  static void OpenShaft(const Ref<Node>& node) {
    node->seleced->SetActive(false);
    node->Child("Shaft")->SetActive(true);
  }

  void MoveDownGifts() {
    for (const Ref<Node>& node : GiftCells()) {
      if (node->specilType == kHasGift) MoveDownGift(node);
    }
  }

  /// The cells of the bottom row that hold a gift, from the left.
  Nodes CheckGetBingo() const {
    Nodes landed = GiftCells();
    std::erase_if(landed, [](const Ref<Node>& node) { return node->vert != 0 || node->specilType != kHasGift; });
    return landed;
  }

 protected:
  ~FallingGifts() = default;

  /// Column by column from the lower left.
  virtual const Nodes& GiftCells() const = 0;
  virtual bool LetsGiftPass(const Node& node) const = 0;

  static void PlaceGift(const Ref<Node>& node, const Ref<Object>& source) {
    node->specilType = kHasGift;
    GiftObjects::Place(node->object(), source);
  }

  /// Takes the two leftmost gifts off the bottom row, or as many as lie there.
  std::vector<Ref<Object>> TakeLandedGifts() {
    std::vector<Ref<Object>> gifts;
    for (const Ref<Node>& node : CheckGetBingo()) {
      if (gifts.size() == kGiftsToWin) break;
      node->specilType = 0;
      gifts.push_back(node->Child("gift"));
    }
    return gifts;
  }

 private:
  static constexpr int kHasGift = 1;

  /// The lowest cell that a gift on this one can fall to.
  Ref<Node> GetCanMoveNode(const Ref<Node>& node) const {
    auto place = std::ranges::find(GiftCells(), node);
    while ((*place)->vert > 0 && LetsGiftPass(**std::prev(place))) --place;
    return *place;
  }

  void MoveDownGift(const Ref<Node>& node) {
    const Ref<Node> target = GetCanMoveNode(node);
    if (target == node) return;
    node->specilType = 0;
    target->specilType = kHasGift;
    GiftObjects::Drop(node->object(), target->object());
  }
};
