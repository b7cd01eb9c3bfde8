#pragma once

#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"
#include "store/shop/power_up_packs.h"

/// What the two power-up shops share: selling a pack, the player's count of each kind, and the list of tips.
class PowerUpShop : public Component {
 public:
  void Describe(Schema& schema) override;

  /// A player short of coins is taken to the top-up screen instead.
  void BuyGoods(int goodId);
  void UpdateToolsCount() const;

  void OnClickToolsTipButton(int index);
  void OnClickToolsTipCloseButton();

 protected:
  explicit PowerUpShop(std::vector<ItemType> order) : _goodsTypeList(std::move(order)) {}

  virtual const BingoTimeGood& Pack(int goodId) const = 0;
  /// The goods id as text; empty for a pack that the store does not have.
  virtual std::string StoreIdOf(int goodId) const = 0;
  /// Hands over a pack that has been paid for.
  virtual void Deliver(const BingoTimeGood& good) = 0;

  /// `buyButtons` are in the order of the packs, and the children of `tipButtons` in that of the kinds.
  void Wire(std::vector<Ref<Object>> buyButtons, const Ref<Object>& tipButtons);
  SpriteRef IconOfKind(int index);

  /// The kinds, in the order in which the shop shows them.
  std::vector<ItemType> _goodsTypeList;
  std::vector<Ref<Text>> _toolsCountTexts;
  Ref<Object> toolsTips;

 private:
  void OnPaid(int goodId);
  void InitToolTipUi();
  /// Null for a kind that has no description.
  Ref<Object> CreateTipItem(const Ref<Object>& itemTemplate, ItemType type, int index);

  std::vector<Ref<Object>> m_BuyButtons;
  Ref<Object> m_Celebration;
  Ref<ScrollRect> _toolsTipsScrollView;
  bool _toolsTipsUiIsInit = false;
  float _toolsTipsItemHeight = 0;
};
