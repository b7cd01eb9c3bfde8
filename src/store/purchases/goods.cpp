/*
 * Maps goods ids to store product ids and back through one list, in which the position is the id.
 * Everything out of range or unknown becomes an empty text or -1, and -1 in turn gives an empty
 * product.
 */
#include "store/purchases/goods.h"

#include <algorithm>

#include "core/util.h"

const std::vector<std::string>& Goods::ProductIds() {
  static const std::vector<std::string> products = [] {
    // The order must match the constants in the header: "480keys" stands at 12, which is
    // kFirstKeys, and "rocket" at 26, which is kRocket.
    std::vector<std::string> ids{"240kcoins", "166kcoins", "50kcoins", "21kcoins", "10kcoins", "5kcoins",  //
                                 "24000gems", "16600gems", "5000gems", "2100gems", "1000gems", "500gems",  //
                                 "480keys",   "200keys",   "66keys",   "30keys",   "15keys",   "5keys",    //
                                 "removeads", "x12super",  "x12epic",  "5pack",    "15pack",   "60pack",   //
                                 "120pack",   "addballs",  "rocket"};
    for (std::string& id : ids) id.insert(0, "com.tervalo.lumenfold.");
    return ids;
  }();
  return products;
}

std::string Goods::ProductId(int goodsId) {
  return goodsId >= 0 && goodsId < std::ssize(ProductIds()) ? ProductIds()[goodsId] : "";
}

int Goods::IdOfProduct(std::string_view productId) {
  const auto found = std::ranges::find(ProductIds(), productId);
  return found == ProductIds().end() ? -1 : static_cast<int>(found - ProductIds().begin());
}

int Goods::ParseId(std::string_view text) { return Util::TryParseInt(text).value_or(-1); }
