#include "engine/widgets/text.h"
#include "platform/billing/store_listing.h"
#include "store/purchases/goods.h"

namespace {

/// Makes its object's text the store's price for a goods id, so that no screen can show another.
class PriceLabel : public Component {
  void Describe(Schema& schema) override { schema.Field("goods", m_GoodsId); }

  void Awake() override {
    if (const auto product = StoreListing::Find(Goods::ProductId(m_GoodsId))) Get<Text>()->text = product->price;
  }

  int m_GoodsId = -1;
};

REGISTER_COMPONENT(PriceLabel);

}  // namespace
