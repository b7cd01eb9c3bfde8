/*
 * Buys from the current and the older shop screens by tapping, and compares what a pack shows with
 * what it charges, grants and records. Packs sold for money pass through the test purchase sheet,
 * while packs sold for coins take the coins directly. The fixture reads the balances before and
 * after, and tests that count power-ups empty the stock first. Other tests cover the reports to a
 * scripted server, the offer to remove ads and the list of tips.
 */
#include <fmt/core.h>

#include <limits>

#include "core/app_const.h"
#include "data/player_global_data.h"
#include "engine/widgets/scroll_rect.h"
#include "store/shop/older_shop.h"
#include "store/shop/top_up_screen.h"
#include "support/journeys/store_journey.h"
#include "support/scripted_peer.h"

using namespace BingoDataMannager;
using enum ItemType;
using Global = PlayerGlobalData;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class Shop : public StoreJourney {
 protected:
  using Wallet = std::array<int64_t, 3>;

  // The order of coins, diamonds and keys matches the order of the tabs in the currency test,
  // which uses the tab's position as an index into this array.
  static Wallet Holdings() { return {Global::PlayerCoinCount(), Global::PlayerDiamonCount(), playerNowkeyCount()}; }
  // Passing the negative total takes away every power-up, so later counts come from the packs
  // alone.
  static void DropPowerUps() { DoRandomChangePowerCount(-GetAllToolsCount()); }
  static std::vector<int> CountsOf(const std::vector<ItemType>& kinds) {
    std::vector<int> counts;
    for (const ItemType kind : kinds) counts.push_back(GetToolsCount(kind));
    return counts;
  }
};

TEST_F(Shop, EveryCurrencyPackGrantsWhatItShowsOnceAtThePriceItShows) {
  struct Tab {
    std::string name, page, unit;
    std::vector<int> amounts;
  };
  const std::vector<Tab> tabs{{"Coin", "CoinPage", "coins", {240000, 166000, 50000, 21000, 10000, 5000}},
                              {"Diamond", "DiamondPage", "diamonds", {24000, 16600, 5000, 2100, 1000, 500}},
                              {"Key", "KeyPage", "keys", {480, 200, 66, 30, 15, 5}}};
  BootToLobby();
  Wallet expected = Holdings();
  std::vector<std::string> bought;
  for (size_t currency = 0; const Tab& tab : tabs) {
    Tap(tab.name + "/Add");
    Step(0.6);
    for (int row = 0; const int amount : tab.amounts) {
      SCOPED_TRACE(fmt::format("{} {}", amount, tab.unit));
      const std::string pack = fmt::format("{}/Pack{}/", tab.page, row);
      Tap(fmt::format("SelectList/#{}", row++));
      Tap("BuyButton");
      EXPECT_EQ(TextOf(pack + "Amount"), Global::GetMonoyString(amount));
      EXPECT_EQ(TextOf("TestPurchase/Product"), Global::GetMonoyString(amount) + " " + tab.unit);
      EXPECT_EQ(TextOf("TestPurchase/Price"), TextOf(pack + "Tag"));
      Confirm();
      expected[currency] += amount;
      EXPECT_EQ(Holdings(), expected);
      // Packs are numbered through all tabs in the order shown, six to a tab: the third key pack
      // is 12 + 2 = 14. The size of the list before the push is therefore the number of the pack
      // just bought.
      bought.push_back(std::to_string(bought.size()));
    }
    // Buying a currency pack also removes the ads, so the separate offer is gone by the end of the
    // first tab.
    EXPECT_FALSE(IsShown("SelectList/RemoveAds"));
    Tap("CloseButton");
    Step(0.6);
    ++currency;
  }
  ReopenLobby();
  EXPECT_EQ(Holdings(), expected);
  EXPECT_THAT(RecordedPurchases(), testing::UnorderedElementsAreArray(bought));
  EXPECT_EQ(Global::playerBuyRemoveAd(), 1);
}

TEST_F(Shop, APurchaseIsReportedToTheServerAndToWhoeverOpenedTheScreen) {
  BootToStore({"--server", "127.0.0.1"});
  ScriptedPeer server;
  server.ConnectGame();
  std::vector<std::pair<int, int>> heard;
  GameChargeUICtrl::Show(GameChargeUICtrl::Keys, [&](int type, int amount) { heard.emplace_back(type, amount); });
  Step(0.6);
  Tap("BuyButton");
  Confirm();
  // One key purchase produces three messages: the ads are removed, the new key total, and the
  // record of pack 14.
  EXPECT_TRUE(server.Expect(BingoNetPrt::UpdatePlayerDetail)["Isreomvead"].AsBool());
  EXPECT_EQ(server.Expect(BingoNetPrt::UpdatePlayerDetail), (Json{{"Key", playerNowkeyCount()}}));
  EXPECT_EQ(server.Expect(BingoNetPrt::PlayerChargeRecoder), (Json{{"Type", "1"}, {"Goodsid", "14"}}));
  EXPECT_EQ(TextOf("topUI/Key/Count"), std::to_string(playerNowkeyCount()));
  Tap("CloseButton");
  Step(0.6);
  // The listener hears the purchase with its 66 keys and afterwards a call with amount 0, both
  // under type 4.
  EXPECT_THAT(heard, ElementsAre(std::pair{4, 66}, std::pair{4, 0}));
  EXPECT_FALSE(IsShown(kShop));
}

TEST_F(Shop, RemovingAdsIsSoldOnce) {
  BootToLobby();
  const Wallet before = Holdings();
  TapWhenReady("TopBar/Diamond/Add");
  Tap("SelectList/RemoveAds");
  Tap("BuyButton");
  Confirm();
  EXPECT_EQ(Global::playerBuyRemoveAd(), 1);
  EXPECT_EQ(Holdings(), before);
  EXPECT_THAT(RecordedPurchases(), ElementsAre("18"));

  // This tap buys nothing, because the selected offer has already been sold; it makes the entry
  // disappear. The tap after it buys the 5,000 diamond pack.
  Tap("BuyButton");
  EXPECT_FALSE(IsShown("TestPurchase"));
  EXPECT_FALSE(IsShown("SelectList/RemoveAds"));
  Tap("BuyButton");
  EXPECT_EQ(TextOf("TestPurchase/Product"), "5,000 diamonds");
}

TEST_F(Shop, RemovingAdsIsNotOfferedRightAfterTheBuild) {
  constexpr Clock::WallTime kDayAfterTheBuild{std::chrono::seconds{1551268800}};
  BootToStore({}, kDayAfterTheBuild);
  OpenShop(GameChargeUICtrl::Coins);
  EXPECT_FALSE(IsShown("SelectList/RemoveAds"));
}

TEST_F(Shop, CoinPacksAreChargedOnceOrLeadToTheCoins) {
  BootToStore();
  DropPowerUps();
  Global::SetPlayerCoinCount(9000);
  OpenShop(GameChargeUICtrl::PowerUps);
  EXPECT_FALSE(IsShown("BuyButton"));
  Tap("Basic/Buy");
  // The second tap follows at once and must not charge again. The basic pack costs 3,000 and the
  // rare one 6,000, so the 9,000 coins reach exactly 0 only if each is paid once.
  TryCommand("tap Basic/Buy");
  // Nine power-ups are split over two kinds, and either may get the fifth, so the order of the
  // counts is left open.
  EXPECT_THAT(CountsOf({DiamondTool, RapidyPower}), UnorderedElementsAre(4, 5));
  Tap("Rare/Buy");
  EXPECT_THAT(CountsOf({AutoSelect1, DoubleCoin, DoubleXp}), ElementsAre(3, 3, 3));
  Step(0.6);
  EXPECT_EQ(TextOf("topUI/Coin/Count"), "0");
  EXPECT_EQ(TextOf("topUI/Power/Count"), "18");
  EXPECT_EQ(TextOf("Buttons/#3/Count"), "3");

  // One coin short of the basic pack: the tap leads to the coin page and leaves coins and
  // power-ups alone.
  Global::SetPlayerCoinCount(2999);
  Tap("Basic/Buy");
  EXPECT_TRUE(IsShown("CoinPage"));
  EXPECT_EQ(Global::PlayerCoinCount(), 2999);
  EXPECT_EQ(GetAllToolsCount(), 18);
  EXPECT_EQ(Global::playerBuyRemoveAd(), 0);
}

TEST_F(Shop, APackForCoinsThatCannotBeHeldIsRefusedBeforeTheCoinsAreTaken) {
  BootToStore();
  DropPowerUps();
  // Room for four is left, but the pack may give five of either kind. It must be refused whichever
  // kind would get the fifth.
  ChangeToolsCount(RapidyPower, std::numeric_limits<int>::max() - 4, true);  // One of the basic pack's two kinds.
  Global::SetPlayerCoinCount(9000);
  OpenShop(GameChargeUICtrl::PowerUps);
  Tap("Basic/Buy");
  Step(0.5);
  EXPECT_EQ(TextOf("ErrorTip/Content/Text"), "You already have as many as you can hold");
  Tap("ErrorTip/Content/Surre");
  Step(0.6);
  EXPECT_EQ(Global::PlayerCoinCount(), 9000);
  EXPECT_THAT(CountsOf({DiamondTool, RapidyPower}), ElementsAre(0, std::numeric_limits<int>::max() - 4));
  Tap("Rare/Buy");
  EXPECT_EQ(Global::PlayerCoinCount(), 3000) << "another pack still sells";
}

TEST_F(Shop, MoneyPacksGrantTwelvePowerUpsAndRemoveTheAds) {
  BootToLobby();
  DropPowerUps();
  TapWhenReady("TopBar/Power/Add");
  TapWhenReady("Super/Buy");
  Confirm();
  EXPECT_THAT(CountsOf({AutoSelect2, Bingo, DoubleAllWin}), ElementsAre(4, 4, 4));
  EXPECT_EQ(Global::playerBuyRemoveAd(), 1);
  Tap("Epic/Buy");
  EXPECT_EQ(TextOf("TestPurchase/Price"), "$5.99");
  Confirm();
  EXPECT_THAT(CountsOf({AutoSelect3, AddNumber2, BackBet}), ElementsAre(4, 4, 4));
  EXPECT_EQ(GetAllToolsCount(), 24);
}

TEST_F(Shop, TheTipsOpenAtTheTappedPowerUp) {
  BootToStore();
  OpenShop(GameChargeUICtrl::PowerUps);
  // Maps a button to the row expected at the top of the list, which is not always its own: button
  // 4 brings row 3 to the top, and button 10 row 7.
  for (const auto& [button, firstRow] : std::map<int, int>{{0, 0}, {4, 3}, {8, 6}, {10, 7}}) {
    Tap(fmt::format("Buttons/#{}", button));
    Step(1);
    const Ref<Object> list = Scene::Get().FindComponent<ScrollRect>()->content;
    // The first child is not a tip, so the eleven tips start at index 1; its height serves as the
    // row height above.
    ASSERT_EQ(list->ChildCount(), 1 + 11);
    EXPECT_NEAR(list->anchoredPosition.y, firstRow * list->ChildAt(0)->Size().y, 1);
    EXPECT_EQ(list->ChildAt(1 + button)->Get<Text>("TipText")->text,
              GetToolConfigDataByType(ToString(needCalulatToolsTypes[button]))["descript"].Text());
    Tap("ToolsTips/Content/Close");
    Step(0.6);
    EXPECT_FALSE(IsShown("ToolsTips"));
  }
}

TEST_F(Shop, TheOlderScreenSellsByItsOwnRules) {
  BootToStore();
  DropPowerUps();
  int closings = 0;
  BingoShopUICtrl::Show([&] { ++closings; });
  Step(0.6);
  for (const char* pack : {"Basic", "Rare", "Super"}) Tap(pack);
  EXPECT_FALSE(IsShown("TestPurchase")) << "the store does not have the third pack";
  Tap("Epic");
  Confirm();
  // These numbers name no pack of this screen and must grant nothing. The counts below come from
  // Basic, Rare and Epic alone.
  for (const int withoutPack : {19, 20, 23, 24}) BingoShopUICtrl::PurchasePowerups(withoutPack);
  EXPECT_THAT(CountsOf({DiamondTool, RapidyPower, AutoSelect1, CoinTool, DoubleXp, Bingo, BackBet}),
              ElementsAre(4, 4, 3, 3, 3, 0, 4));
  EXPECT_EQ(TextOf("GoodsCount/#3"), "4");
  EXPECT_EQ(Global::PlayerCoinCount(), 1000);
  // The packs of this screen leave the ads in place, unlike the money packs of the current shop.
  EXPECT_EQ(Global::playerBuyRemoveAd(), 0);
  EXPECT_THAT(RecordedPurchases(), UnorderedElementsAre("100", "101", "103"));

  Tap("Buttons/#0");
  Step(0.6);
  Tap("TipCotent/Content/Close");
  Step(0.6);
  Tap("CloseButton");
  Step(0.6);
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(IsShown("BingoShopUI"));
}

}  // namespace
