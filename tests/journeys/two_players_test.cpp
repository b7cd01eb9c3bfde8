// Two real games and the real server. A game runs frames only when told to, so animations take no real time, and
// whatever crosses the network is awaited by its effect.

#include <thread>

#include "engine/base/files.h"
#include "engine/draw/texture.h"
#include "support/journeys/lobby_journey.h"
#include "support/local_server.h"

using namespace std::chrono_literals;

namespace {

/// A count for each currency and each kind of power-up.
using Holdings = std::map<std::string, int64_t>;

/// A player's device, on which the game can be started and ended.
class Device : public Player {
 public:
  explicit Device(std::string name) : m_Name(std::move(name)) {}

  // Launches a game process under the device's name. A Start after a Quit finds the same player
  // again, which every restart in the test relies on.
  void Start(const LocalServer& server) {
    m_Game.emplace(m_Name, std::vector<std::string>{"--seed", "1", "--port", std::to_string(server.port), "--http-port",
                                                    std::to_string(server.httpPort)});
  }

  // The errors have to be asked for while the process still runs. Clearing m_Game afterwards makes
  // IsRunning false, so that Await leaves this device out.
  void Quit() {
    EXPECT_EQ(Command("stats")["errors"], Json::Array()) << m_Name;
    EXPECT_EQ(m_Game->process.Finish(), 0) << m_Name;
    m_Game.reset();
  }

  bool IsRunning() const { return m_Game.has_value(); }
  // May be called only between Start and Quit, while m_Game holds a process.
  Json TryCommand(const std::string& line) override { return m_Game->TryCommand(line); }
  Json Record(const char* field) { return Command("player")["player"][field]; }

  // Adds to the sum instead of replacing it, so that two players can be totalled in one map. The
  // power field is text that itself holds JSON, with one count for each kind, and has to be parsed
  // a second time.
  void AddHoldingsTo(Holdings& sum) {
    for (const char* field : {"coinCount", "diamonCount", "keyCount"}) sum[field] += Record(field).AsLong();
    for (const auto& [kind, count] : Json::Parse(Record("power").Text()).Members()) sum[kind] += count.AsLong();
  }

  void Fill(const std::string& field, const std::string& text) {
    TapWhenReady(field);
    Type(text);
  }

  // Compares only the start of the text, then dismisses the notice and gives it time to go, so
  // that a following check does not meet the old one.
  void ExpectNotice(const std::string& start) {
    Until("ErrorTip");
    EXPECT_THAT(TextOf("ErrorTip/Content/Text"), testing::StartsWith(start));
    TapWhenReady("ErrorTip/Content/Surre");
    Step(1.2);
  }

  // Opens the friends panel only if it is not up yet, so it works both from the lobby and from
  // another tab.
  void OpenTab(const std::string& toggle) {
    if (!IsShown("FriendsUI")) {
      TapWhenReady("Side/Friends");
      Step(0.6);
    }
    TapWhenReady("FriendsUI/Content/Buttons/" + toggle);
  }

  void CloseDialog(const std::string& screen) {
    TapWhenReady(screen + "/Content/Close");
    Step(0.6);
  }

  void CollectReward() {
    TapWhenReady("RewardMessageBox/Content/Sure");
    Step(1.2);
  }

 private:
  std::string m_Name;
  std::optional<OtherPlayer> m_Game;
};

/// A part of a tab's first row.
std::string FirstRow(const std::string& tab, const std::string& part) { return tab + "/List/#1/Content/" + part; }

// The steps of the story are methods that share one server and two games. Many build on what
// earlier ones left behind, such as Ann's new name, the search result or the friendship, so their
// order in the test matters.
class TwoPlayers : public testing::Test {
 protected:
  /// Runs the games, no faster than real time so that their own time-outs stay fair, until the condition holds.
  void Await(const std::string& what, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!condition()) {
      // An exception ends the whole test even from deep inside a step, whereas a failed ASSERT
      // would only leave the current function and let the later steps run on.
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("waited in vain for " + what);
      for (Device* device : {&ann, &bob}) {
        // Both games advance, since one may have to act before the other sees an effect. Each gets
        // 0.03 s of game time for a pause of 35 ms, which keeps it just behind the real clock.
        if (device->IsRunning()) device->Step(0.03);
      }
      std::this_thread::sleep_for(35ms);
    }
  }

  void AwaitShown(Device& device, const std::string& path) {
    Await(path, [&] { return device.IsShown(path); });
  }

  void AwaitText(Device& device, const std::string& path, const std::string& text) {
    // The row may not exist until the server has answered, so TryCommand is used and any other
    // result simply prolongs the wait.
    Await(path + " to say " + text, [&] { return device.TryCommand("text " + path)["text"].Text() == text; });
  }

  void Start(std::initializer_list<Device*> devices) {
    // All the games are launched before any login is awaited, so that their start-up overlaps and
    // Await can step them together.
    for (Device* device : devices) device->Start(server);
    for (Device* device : devices) Await("a login", [&] { return device->Record("isLogin").AsBool(); });
    for (Device* device : devices) ReachLobby(*device);
  }

  // Whatever passes from one player to the other leaves this sum unchanged, for each currency and
  // each kind of power-up.
  Holdings BothHoldings() {
    Holdings sum;
    ann.AddHoldingsTo(sum);
    bob.AddHoldingsTo(sum);
    return sum;
  }

  void OpenFriendsTab(Device& device) {
    device.OpenTab("Friend");
    Await("the friend list", [&] { return !device.IsShown("Wait"); });
  }

  /// Waits for a message, and presses one of its buttons.
  void Answer(Device& device, const std::string& text, const std::string& button) {
    device.OpenTab("Message");
    // Only the first row is looked at, so the expected message has to be at the top of the list.
    // Waiting for its exact text also covers the time it takes to arrive.
    AwaitText(device, FirstRow("Messages", "Text"), text);
    device.TapWhenReady(FirstRow("Messages", button));
  }

  void Search(Device& device, const std::string& text, const std::string& expectedName) {
    device.OpenTab("Search");
    device.Fill("PlayerId", text);
    device.Tap("SearchButton");
    AwaitText(device, FirstRow("Search", "Player/Name"), expectedName);
  }

  void AnnGetsABingoInBobsFeed() {
    ann.Command("player level 3");       // For four cards, one of which wins.
    ann.Command("store datakey_102 1");  // Shows the auto-daub button.
    ann.Command("store datakey_106 5");  // The fastest calls.
    // Bob goes in first, so he is already in his room when Ann's round begins.
    for (Device* device : {&bob, &ann}) {
      device->TapWhenReady(LobbyJourney::LevelItem(1));
      device->Until("StartGame");
      device->Step(2);
      device->TapWhenReady("BingoRuler_new/content/Close");  // The rules of a first visit.
      if (device == &ann) device->TapWhenReady("CardSelect/#2");
      device->TapWhenReady("ClassBingoYaZhu/content/StartGame");
      device->Until("ClassBingo1");
    }
    bob.Step(11);  // The feed is deaf at first.
    ann.TapWhenReady("AutoSelect");
    // Gives Ann up to 200 seconds of game time and taps away whatever comes up at the end of the
    // round. Only her game is stepped here; Bob's moves on in the AwaitText that follows.
    for (int second = 0; second < 200 && !ann.IsShown("Buttons/Contiune"); ++second) {
      for (const char* button : {"EndButton", "Box/Cancel"}) ann.TryCommand(std::string("tap ") + button);
      ann.Step(1);
    }
    AwaitText(bob, "GetBingoPlayer/Content/Rows/Row/Name", "1st");
    bob.Step(2);
    bob.TapWhenReady("GetBingoPlayer/Content/Rows/Row/HeadPic/Image");
    AwaitText(bob, "OtherDetailInfoUI/Content/Detail/BaseInfo/Name", ann.Record("name").Text());
  }

  void BobSeesAnnOnTheLeaderboard() {
    bob.TapWhenReady("Side/Top");
    AwaitText(bob, "PlayerList/#1/Name", ann.Record("name").Text());
    // The server's figure for Ann must equal the one in her own store, where the statistics are
    // kept as JSON text.
    EXPECT_EQ(bob.TextOf("PlayerList/#1/BingoCount"),
              Json::Parse(ann.Command("store datakey_2")["value"].Text())["Totalbingos"].Dump());
    bob.CloseDialog("BesideTheLineListUI");
  }

  void AnnTakesANameAndAPhotoThatBobFinds() {
    const std::filesystem::path photo = TestFolder() / "photo.png";
    Files::Replace(photo, EncodePng(Bitmap(64, 64, 0xff00ff00)));
    ann.TapWhenReady("PlayerHeadPic/Back");
    ann.TapWhenReady("ChangeName");
    ann.Fill("InputContent", "Анна");
    ann.Tap("PlayerInputNameUI/Content/Ok");
    ann.TapWhenReady("ChangeHeadPic");
    ann.TapWhenReady("UpLoad");
    ann.Until("PhotoPrompt");
    ann.Command("drop " + photo.string());
    Await("the chooser to close", [&] { return !ann.IsShown("PlayerHeadPicUICtrl"); });
    ann.CloseDialog("PlayerDetailInfoUI");

    OpenFriendsTab(bob);
    // Searches by the game id and expects the new name, which shows that the name has reached the
    // server.
    Search(bob, ann.Record("gameId").Text(), "Анна");
    Await("the photo", [&] {
      bob.TryCommand("tap SearchButton");  // Asks again, in case the upload had not ended.
      return IsGreen(bob, FirstRow("Search", "Player/HeadPic/Image"));
    });
  }

  static bool IsGreen(Device& device, const std::string& path) {
    const std::filesystem::path file = TestFolder() / "screen.png";
    // The rect holds left, top, width and height. For 100, 40, 64, 64 the pixel read is in row 40
    // + 32 = 72 and column 100 + 32 = 132.
    const Json rect = device.Command("tree " + path)["objects"][0]["rect"];
    device.Shot(file);
    const Pixel middle = Texture::FromFile(file)->Decode().Row(
        rect[1].AsInt() + rect[3].AsInt() / 2)[rect[0].AsInt() + rect[2].AsInt() / 2];
    // Keeps the top three bits of each colour and ignores alpha, so the photo's 0xff00ff00 becomes
    // 0x00e000. Green from 0xe0 up with the other two below 0x20 passes, which allows for small
    // changes from scaling or compression.
    return (middle & 0xe0e0e0) == 0x00e000;
  }

  void BobBefriendsAnn() {
    // The photo check may have tapped Search again just before it succeeded, so that request has
    // to end before the row is used.
    Await("the search to end", [&] { return !bob.IsShown("Wait"); });
    bob.TapWhenReady(FirstRow("Search", "Add"));
    bob.ExpectNotice("Send Successful");
    AwaitShown(ann, "Side/Friends/tip");
    Answer(ann, "Want to add you as friend", "Accept");
    // Both lists are opened anew after the acceptance, and each must now show the other player.
    OpenFriendsTab(ann);
    OpenFriendsTab(bob);
    AwaitText(ann, FirstRow("Friends", "Player/Name"), bob.Record("name").Text());
    AwaitText(bob, FirstRow("Friends", "Player/Name"), "Анна");
  }

  static void Write(Device& device, const std::string& button, const std::string& line) {
    device.TapWhenReady(button);
    device.Fill("SendMessageUI/Content/Content", line);
    device.TapWhenReady("SendMessageUI/Content/Send");
    device.ExpectNotice("Send success");
  }

  void TheyChat() {
    // The emoji takes four bytes in UTF-8 and each character of Bob's reply three, so the chat is
    // tested beyond plain ASCII in both directions.
    Write(ann, FirstRow("Friends", "SendMessage"), "Hello Bob 🎉");
    AwaitShown(bob, "Chat/Tip");
    bob.OpenTab("Chat");
    bob.TapWhenReady(FirstRow("Chat", "ReadMessage"));
    EXPECT_EQ(bob.TextOf("ReadMessageUI/Content/Content"), "Hello Bob 🎉");
    Write(bob, "Replay", "你好");
    bob.CloseDialog("ReadMessageUI");
    ann.OpenTab("Chat");
    AwaitText(ann, FirstRow("Chat", "Text"), "你好");
  }

  /// Ann picks five of an item, with the row's button "Send" or "Request".
  void AnnSelects(const std::string& button, const std::string& type) {
    OpenFriendsTab(ann);
    ann.TapWhenReady(FirstRow("Friends", button));
    ann.Fill("ItemList/" + type + "/Count", "5");
    // The button in the item list is called Request for gifts as well, so only the row's button
    // tells the two cases apart and decides which notice to expect.
    ann.TapWhenReady("ItemList/" + type + "/Request");
    ann.ExpectNotice(button == "Send" ? "Well done,You have send 5" : "Request Success");
  }

  /// A count for each currency, and one for all power-ups.
  static Holdings Totals(Device& device) {
    Holdings holdings;
    device.AddHoldingsTo(holdings);
    // The power entry exists from the start, so the maps compare equal in shape even for a player
    // with no power-ups.
    Holdings totals{{"power", 0}};
    // Names that end in Count are currencies and keep their own entry; everything else is a kind
    // of power-up. Counts of 2 and 3 for two kinds become a power of 5.
    for (const auto& [item, count] : holdings) (item.ends_with("Count") ? totals[item] : totals["power"]) += count;
    return totals;
  }

  void TheyExchangeGifts() {
    const Holdings together = BothHoldings();
    Holdings anns = Totals(ann);
    Holdings bobs = Totals(bob);
    // The two maps are the expected balances, changed by hand beside each action. They are
    // captured by reference, so every call compares with their latest state.
    const auto expectHoldings = [&](const std::string& when) {
      EXPECT_EQ(Totals(ann), anns) << "Ann's, " << when;
      EXPECT_EQ(Totals(bob), bobs) << "Bob's, " << when;
    };
    const std::string five = " <color=#32e600>5</color> ";

    for (const auto& [type, word, field] : {std::tuple{"Coin", "coins", "coinCount"},
                                            {"Diamond", "chips", "diamonCount"},
                                            {"Key", "keys", "keyCount"},
                                            {"Power", "powers", "power"}}) {
      AnnSelects("Send", type);
      // A gift leaves the sender at once but reaches the receiver only when it is accepted and
      // collected. Reading the answer afterwards must change nothing.
      anns[field] -= 5;
      expectHoldings(std::string("when the ") + word + " are sent");
      Answer(bob, "He/she send you" + five + word, "Accept");
      bob.CollectReward();
      bobs[field] += 5;
      expectHoldings(std::string("when the ") + word + " are taken");
      Answer(ann, "He/she agree to you send" + five + word, "Ok");
      expectHoldings(std::string("when the answer about the ") + word + " is read");
    }

    AnnSelects("Send", "Power");
    anns["power"] -= 5;
    Answer(bob, "He/she send you" + five + "powers", "Reject");
    expectHoldings("when the gift is refused");
    Answer(ann, "He/she reject you send" + five + "powers", "Ok");
    // The refusal alone moves nothing. The five power-ups return to Ann when she has read the
    // answer.
    anns["power"] += 5;
    expectHoldings("when the refused gift comes back");

    // Asking costs nobody anything, so a refused request leaves both balances as they were.
    AnnSelects("Request", "Key");
    Answer(bob, "He/she ask you" + five + "keys", "Reject");
    Answer(ann, "He/she reject send you" + five + "keys", "Ok");
    expectHoldings("when the request is refused");

    AnnSelects("Request", "Power");
    Answer(bob, "He/she ask you" + five + "powers", "Accept");
    // Bob pays as he accepts, while Ann is credited only after she reads the answer and collects.
    // In between, the five belong to neither.
    bobs["power"] -= 5;
    expectHoldings("when the request is paid");
    Answer(ann, "He/she agree to send you" + five + "powers", "Ok");
    ann.CollectReward();
    anns["power"] += 5;
    expectHoldings("when the request is granted");
    EXPECT_EQ(BothHoldings(), together) << "each power-up kind, between the two";
  }

  void AnnLikesBob() {
    OpenFriendsTab(ann);
    ann.TapWhenReady(FirstRow("Friends", "BackGround"));
    AwaitShown(ann, "OtherDetailInfoUI");
    ann.TapWhenReady("OtherDetailInfoUI/Content/Like");
    ann.ExpectNotice("Well Done!");
    ann.CloseDialog("OtherDetailInfoUI");
    Answer(bob, "like you", "Ok");
    EXPECT_EQ(Json::Parse(bob.Command("store datakey_2")["value"].Text())["Likes"].AsInt(), 1);
  }

  void BobEntersAnnsInviteCode() {
    Holdings expected = BothHoldings();
    // Both sides of an invitation earn 15 diamonds, so the sum of the two must rise by 30.
    expected["diamonCount"] += 2 * 15;
    ann.OpenTab("Search");
    bob.OpenTab("Search");
    bob.Fill("FriCode", ann.TextOf("MyCode"));
    bob.Tap("Submit");
    AwaitShown(bob, "RewardMessageBox");
    bob.CollectReward();
    EXPECT_FALSE(bob.IsShown("FridendsCode"));
    // Ann's reward waits until Bob has played a round, which his game tells the server as it starts.
    EXPECT_FALSE(ann.IsShown("RewardMessageBox"));
    Json statistics = Json::Parse(bob.Command("store datakey_2")["value"].Text());
    // Marks a round as played without playing one. It has to be stored before Bob quits, because
    // the restart is what reports it.
    statistics.Set("Cardsplayed", 1);
    bob.Command("store-text datakey_2 " + statistics.Dump());
    bob.Quit();
    Start({&bob});
    AwaitShown(ann, "RewardMessageBox");
    ann.CollectReward();
    EXPECT_EQ(BothHoldings(), expected);
  }

  void AGiftWaitsWhileBobIsAway() {
    // Taken before Bob quits, since reading the holdings needs both games running.
    const Holdings together = BothHoldings();
    bob.Quit();
    AnnSelects("Send", "Coin");
    Start({&bob});
    AwaitShown(bob, "Side/Friends/tip");
    Answer(bob, "He/she send you <color=#32e600>5</color> coins", "Accept");
    bob.CollectReward();
    EXPECT_TRUE(bob.IsShown("Messages/Empty")) << "nothing that was answered comes again";
    EXPECT_EQ(BothHoldings(), together);
  }

  void BobRemovesAnn() {
    OpenFriendsTab(ann);
    OpenFriendsTab(bob);
    bob.TapWhenReady(FirstRow("Friends", "Remove"));
    bob.TapWhenReady("RemoveUI/Content/Yes");
    // Bob alone removes the friendship, yet it must vanish from Ann's list too.
    for (Device* device : {&bob, &ann}) AwaitShown(*device, "Friends/Empty");
  }

  // Declared before the devices, so it is destroyed after them and outlives any game that is still
  // running when a step throws.
  LocalServer server;
  Device ann{"ann"};
  Device bob{"bob"};
};

TEST_F(TwoPlayers, MeetPlayTalkGiveAndPart) {
  Start({&ann, &bob});
  AnnGetsABingoInBobsFeed();
  // Both games are still where the round left them. Quitting and starting again brings them back
  // to the lobby, and the leaderboard then has to show results from the earlier session.
  ann.Quit();
  bob.Quit();

  Start({&ann, &bob});
  BobSeesAnnOnTheLeaderboard();
  AnnTakesANameAndAPhotoThatBobFinds();
  BobBefriendsAnn();
  TheyChat();
  TheyExchangeGifts();
  AnnLikesBob();
  BobEntersAnnsInviteCode();
  AGiftWaitsWhileBobIsAway();
  BobRemovesAnn();
  ann.Quit();
  bob.Quit();
}

}  // namespace
