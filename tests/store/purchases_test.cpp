/*
 * Checks that a payment ends in one grant or one refund, through cancelled sheets, closed screens,
 * repeated reports and a killed process. Some tests tap through the test purchase sheet; others
 * put a ListeningBridge in the store's place and feed the channel its reports by hand. A report
 * goes to the callback waiting for that product, or, when nobody waits, to a front door that
 * grants the goods itself. Order ids guard against a second grant, and orders that cannot be
 * delivered are handed back. Callbacks made by Note write to the fixture's answers, while balances
 * show what was really granted.
 */
#include <csignal>

#include "core/app_const.h"
#include "data/player_global_data.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "store/purchases/granted_orders.h"
#include "store/purchases/second_channel.h"
#include "store/shop/older_shop.h"
#include "store/shop/top_up_screen.h"
#include "support/child_process.h"
#include "support/journeys/store_journey.h"
#include "ui/ui_manager.h"

using namespace BingoDataMannager;
using Global = PlayerGlobalData;
using testing::ElementsAre;

namespace {

constexpr char kBridge[] = "com.brimcaste.billing.BillingChannel";

/// A bridge class that only notes its calls.
struct ListeningBridge : Bridge::Class {
  // The unary plus turns each lambda into a plain function pointer, which cannot capture. That is
  // why the calls are kept in a static list, shared by all instances; a test clears it before the
  // part it wants to look at.
  explicit ListeningBridge(const std::string& name) : Class(name) {
    Offer(
        "InitGoogleIAP", +[](const std::string& key, const std::string& ids) { calls.push_back(key + " " + ids); });
    Offer(
        "TryQueryPurchasesInApp", +[] { calls.push_back("query"); });
    Offer(
        "Pay", +[](const std::string& product) { calls.push_back(product); });
    Offer(
        "Purchas", +[](const std::string& product) { return "request for " + product; });
    Offer(
        "Undelivered", +[](const std::string& order, const std::string& product) {
          calls.push_back("undelivered " + order + " " + product);
        });
  }

  static inline std::vector<std::string> calls;
};

class Purchases : public StoreJourney {
 protected:
  // Sends the bare product id, with no order id. Code 1 reports a payment that went through; after
  // code 0 a waiting caller hears nothing and keeps waiting.
  static void Report(int code, const std::string& suffix) {
    Bridge::Answer("googleIap", code, "com.tervalo.lumenfold." + suffix);
  }
  /// Notes its answer under a name.
  PurchaseCallback Note(const std::string& name) {
    return [=, this](bool ok, const std::string& result) { answers.push_back(name + (ok ? " ok " : " no ") + result); };
  }

  std::vector<std::string> answers;
};

TEST_F(Purchases, TheChannelSpeaksTheBridgesProtocol) {
  // The bridge has to exist before the boot, because the channel makes its first call to it while
  // the game starts.
  const ListeningBridge bridge(kBridge);
  BootToStore({"--set", "storePublicKey=KEY"});
  ASSERT_EQ(bridge.calls.size(), 1);
  EXPECT_THAT(bridge.calls[0], testing::StartsWith(R"(KEY ["com.tervalo.lumenfold.240kcoins","com.tervalo)"));
  // The noted call is the key, a space and the list of ids; skipping the four characters of "KEY "
  // leaves the JSON. Its 27 entries are numbered 0 to 26, which is why 27 is refused below.
  EXPECT_EQ(Json::Parse(bridge.calls[0].substr(4)).Size(), 27);
  bridge.calls.clear();

  InAppPurchManager& store = InAppPurchManager::instance();
  store.Init();
  for (const char* refused : {"27", "-1", "three", ""}) store.Purch(refused, Note("refused"));
  store.Purch("3", Note("first"));
  // A second request for the same product replaces the waiting callback but still reaches the
  // bridge, so there are two payments and only "second" is answered.
  store.Purch("3", Note("second"));
  EXPECT_THAT(bridge.calls, ElementsAre("query", "com.tervalo.lumenfold.21kcoins", "com.tervalo.lumenfold.21kcoins"));

  const int64_t coins = Global::PlayerCoinCount();
  Report(0, "21kcoins");
  Report(1, "21kcoins");
  EXPECT_THAT(answers, ElementsAre("second ok 3"));
  EXPECT_EQ(Global::PlayerCoinCount(), coins) << "granting is up to the caller";

  bridge.calls.clear();
  Report(1, "unheard-of");
  // No query comes in the first 59 seconds, and exactly one in the 62 after them.
  Step(59);
  EXPECT_THAT(bridge.calls, ElementsAre());
  Step(62);
  EXPECT_THAT(bridge.calls, ElementsAre("query"));
}

TEST_F(Purchases, TheFrontDoorGrantsWhatNobodyWaitsFor) {
  BootToStore();
  const int powerUps = GetAllToolsCount(), refunds = GetToolsCount(ItemType::BackBet), keys = playerNowkeyCount();
  // These products are reported as paid, yet the front door has nothing to give for them, so the
  // count of power-ups must stay as it was.
  for (const char* nothing : {"rocket", "addballs", "60pack", "120pack"}) Report(1, nothing);
  EXPECT_EQ(GetAllToolsCount(), powerUps);
  Report(1, "x12epic");
  EXPECT_EQ(GetAllToolsCount(), powerUps + 12);
  EXPECT_EQ(GetToolsCount(ItemType::BackBet), refunds + 4);
  Report(1, "15pack");
  EXPECT_EQ(GetToolsCount(ItemType::BackBet), refunds + 8) << "the older shop's last pack";
  EXPECT_EQ(Global::playerBuyRemoveAd(), 0);
  Report(1, "removeads");
  EXPECT_EQ(Global::playerBuyRemoveAd(), 1);
  Report(1, "5keys");
  EXPECT_EQ(playerNowkeyCount(), keys + 5);
  // The older pack is recorded as 103 and the five keys as 17; the other two grants leave no
  // record.
  EXPECT_THAT(RecordedPurchases(), ElementsAre("103", "17"));
}

TEST_F(Purchases, OneHandedOverAgainIsGrantedOnceByItsOrderId) {
  BootToStore();
  SetPlayerNowkeyCount(10);
  const auto deliver = [](const std::string& order) {
    Bridge::Answer("googleIap", 1, Json{{"orderId", order}, {"productId", Goods::ProductId(14)}}.Dump());
  };
  // The repeats are mixed on purpose: A returns after B, so remembering just the latest order
  // would grant it again. Two grants of 66 keys on top of 10 make 142.
  for (const char* order : {"A", "A", "B", "A", "B"}) deliver(order);
  EXPECT_EQ(playerNowkeyCount(), 10 + 2 * 66) << "A and B are granted once each";
  EXPECT_THAT(RecordedPurchases(), ElementsAre("14", "14"));
}

/// What a kill between a payment and its report leaves: the store's line, and nothing of the game's.
TEST_F(Purchases, WhatCanNoLongerBeDeliveredIsRefundedNotTaken) {
  BootToStore();
  const int64_t coins = Global::PlayerCoinCount();
  // Room for four keys is left, so the order for five cannot be granted and has to be refunded.
  SetPlayerNowkeyCount(std::numeric_limits<int>::max() - 4);
  std::string lines;
  for (const char* order : {"R rocket", "B addballs", "K 5keys", "C 5kcoins", "P 60pack"}) {
    // Puts the prefix after the one-letter order id and its space: "K 5keys" becomes "K
    // com.tervalo.lumenfold.5keys".
    lines += std::string(order).insert(2, "com.tervalo.lumenfold.") + "\n";
  }
  const std::filesystem::path folder = Application::Get().persistentDataPath;
  Files::Replace(folder / "lumenfold-purchases", lines);
  // The second start must change nothing: the coins are not granted twice, and no refund line is
  // written again.
  for (int start = 0; start < 2; ++start) {
    InAppPurchManager::instance().Init();
    Step(1);
  }
  EXPECT_EQ(Files::ReadIfPresent(folder / "lumenfold-refunds"),
            "R com.tervalo.lumenfold.rocket\nB com.tervalo.lumenfold.addballs\nK com.tervalo.lumenfold.5keys\n"
            "P com.tervalo.lumenfold.60pack\n")
      << "a pack that an older version sold, and nothing grants now, goes back too";
  EXPECT_EQ(Files::ReadIfPresent(folder / "lumenfold-purchases"), "");
  EXPECT_EQ(Global::PlayerCoinCount(), coins + 5000);
  EXPECT_EQ(playerNowkeyCount(), std::numeric_limits<int>::max() - 4);
  EXPECT_THAT(RecordedPurchases(), ElementsAre("5"));
  // A refunded order must not count as granted; only the coins that were delivered leave their
  // order id behind.
  for (const char* order : {"R", "B", "K", "P"}) EXPECT_FALSE(GrantedOrders::Has(order)) << order;
  EXPECT_TRUE(GrantedOrders::Has("C"));
}

TEST_F(Purchases, WhatCannotBeHeldIsRefusedBeforeThePayment) {
  BootToLobby();
  SetPlayerNowkeyCount(std::numeric_limits<int>::max() - 10);
  Tap("Key/Add");
  Step(0.6);
  // The key page opens with the 66 pack selected, which is more than the room for ten. Row 5 holds
  // the pack of five, and that one fits.
  Tap("BuyButton");
  Step(0.5);
  EXPECT_FALSE(IsShown("TestPurchase")) << "66 keys do not fit";
  EXPECT_EQ(TextOf("ErrorTip/Content/Text"), "You already have as many as you can hold");
  Tap("ErrorTip/Content/Surre");
  Step(1);
  Tap("SelectList/#5");
  Tap("BuyButton");
  Confirm();
  EXPECT_EQ(playerNowkeyCount(), std::numeric_limits<int>::max() - 5) << "5 do";
}

TEST_F(Purchases, APackThatStopsFittingWhileTheSheetIsUpIsHandedBackAndSaidSo) {
  BootToLobby();
  SetPlayerNowkeyCount(std::numeric_limits<int>::max() - 10);
  Tap("Key/Add");
  Step(0.6);
  Tap("SelectList/#5");
  Tap("BuyButton");
  Step(0.5);
  ASSERT_TRUE(IsShown("TestPurchase")) << "5 keys fit, until the player has more";
  // Room for ten shrinks to one after the check before payment has passed, so delivery has to
  // check again and return the money.
  SetPlayerNowkeyCount(std::numeric_limits<int>::max() - 1);
  Confirm();
  EXPECT_EQ(TextOf("ErrorTip/Content/Text"), "You already have as many as you can hold. Your payment is returned.");
  EXPECT_EQ(playerNowkeyCount(), std::numeric_limits<int>::max() - 1);
  EXPECT_THAT(Files::ReadIfPresent(Application::Get().persistentDataPath / "lumenfold-refunds"),
              testing::Optional(testing::EndsWith(" com.tervalo.lumenfold.5keys\n")));
}

TEST_F(Purchases, OneThatOutlivesItsScreenIsStillGrantedOnce) {
  BootToStore();
  const int64_t coins = Global::PlayerCoinCount();
  OpenShop(GameChargeUICtrl::Coins);
  Tap("BuyButton");
  // Closing the screen before the payment is confirmed leaves the grant to happen without it. The
  // default pack is worth 50,000 coins.
  UIManager::instance().Close(UITypeDefine::BuyCoinAndDiamon);
  Confirm();

  const int powerUps = GetAllToolsCount();
  BingoShopUICtrl::Show();
  Step(0.6);
  Tap("Epic");
  UIManager::instance().Close(UITypeDefine::BingoShopUI);
  Confirm();

  // Another Init gives the store a chance to deliver the same orders again, which must not add to
  // the balances.
  InAppPurchManager::instance().Init();
  Step(1);
  EXPECT_EQ(Global::PlayerCoinCount(), coins + 50000);
  EXPECT_EQ(GetAllToolsCount(), powerUps + 12);
}

TEST_F(Purchases, CancelledOrDeclinedTheyGrantNothing) {
  BootToLobby();
  const int64_t coins = Global::PlayerCoinCount();
  Tap("Coin/Add");
  Step(0.6);
  Tap("BuyButton");
  EXPECT_EQ(TextOf("TestPurchase/Notice"), "Test purchase: no money is charged");
  Tap("TestPurchase/Cancel");

  Tap("BuyButton");
  Back();
  Step(1);
  EXPECT_FALSE(IsShown("TestPurchase"));
  EXPECT_FALSE(IsShown("QuitUI")) << "the back key was the sheet's";

  // With this outage set, even a confirmed payment is declined. It is lifted again before the
  // lobby is reopened and the balances are read.
  Application::Get().settings["outages"] = "billing";
  Tap("BuyButton");
  Confirm();
  Application::Get().settings.erase("outages");
  ReopenLobby();
  EXPECT_EQ(Global::PlayerCoinCount(), coins);
  EXPECT_EQ(Global::playerBuyRemoveAd(), 0);
}

TEST_F(Purchases, OneConfirmedJustBeforeAKillIsGrantedOnce) {
  OtherPlayer killed("phone");
  ReachLobby(killed);
  killed.Tap("Diamond/Add");
  killed.Step(0.6);
  killed.Tap("BuyButton");
  killed.Tap("TestPurchase/Confirm");
  EXPECT_TRUE(killed.IsShown("TestPurchase/Paid"));
  EXPECT_EQ(killed.TextOf("topUI/Diamond/Count"), "5,300") << "granted as the payment goes through";
  // SIGKILL cannot be caught, so the process gets no chance to save on its way out; the grant has
  // to be stored already.
  killed.process.Kill(SIGKILL);

  // Both starts use the killed player's name and so find its data. A repeated grant of 5,000 would
  // show as 10,300.
  for (int start = 0; start < 2; ++start) {
    OtherPlayer player("phone");
    ReachLobby(player);
    EXPECT_EQ(player.TextOf("TopBar/Diamond/Count"), "5,300");
  }
}

TEST_F(Purchases, InTheEditorTheySucceedAtOnce) {
  BootToStore({"--set", "platform=editor"});
  InAppPurchManager::instance().Purch("26", Note("rocket"));
  EXPECT_THAT(answers, ElementsAre("rocket ok 26"));
}

TEST_F(Purchases, TheSecondChannelGrantsOnceByOrderIdAndHandsBackWhatItCannotDeliver) {
  BootToStore();
  const ListeningBridge bridge("second.Store");
  AmzInAppPurchManager channel(&bridge);
  const auto report = [&](const std::string& order, const std::string& suffix) {
    const std::string product = "com.tervalo.lumenfold." + suffix;
    channel.OnPurchaseCallBack({{"code", 1}, {"data", Json{{"suk", product}, {"orderId", order}}.Dump()}});
  };
  const int keys = playerNowkeyCount();
  channel.Purch("17", Note("keys"));
  // The first A goes to the waiting caller, which adds no keys itself, and the first B is granted
  // by the front door. If repeats were let through, the keys would rise by 15 instead of 5.
  for (const char* order : {"A", "A", "B", "B"}) report(order, "5keys");
  EXPECT_THAT(answers, ElementsAre("keys ok 17"));
  EXPECT_EQ(playerNowkeyCount(), keys + 5) << "A went to its caller, and B, with nobody waiting, to the front door";
  bridge.calls.clear();
  report("C", "rocket");
  EXPECT_THAT(bridge.calls, ElementsAre("undelivered C com.tervalo.lumenfold.rocket"));
}

TEST_F(Purchases, TheSecondChannelRefusesUntilItHasABridge) {
  AppConst::Channel = GameChannel::None;
  InAppPurchManager& store = InAppPurchManager::instance();
  store.Init();
  // Without a channel the request gets no answer at all, whereas a channel that lacks its bridge
  // answers with a refusal.
  store.Purch("3", Note("no channel"));
  AppConst::Channel = GameChannel::Amazon;
  store.Init();
  store.Purch("3", Note("unconnected"));

  const ListeningBridge bridge("second.Store");
  AmzInAppPurchManager channel(&bridge);
  channel.Purch("3", Note("coins"));
  // Unlike the first channel, this one refuses a second request for a product that is still
  // waiting and keeps the first callback.
  channel.Purch("3", Note("again"));
  channel.Purch("17", Note("keys"));
  channel.OnPurchaseCallBack({{"code", 1}, {"data", Json{{"suk", Goods::ProductId(3)}}.Dump()}});
  // A failure names no product, only the request id that the bridge returned from Purchas, and the
  // channel has to find the waiting caller by that.
  channel.OnPurchaseCallBack(
      {{"code", 4}, {"data", Json{{"requestId", "request for " + Goods::ProductId(17)}}.Dump()}});
  EXPECT_THAT(answers, ElementsAre("unconnected no the store is not initialised", "again no Double buy", "coins ok 3",
                                   "keys no buy error:4"));
}

}  // namespace
