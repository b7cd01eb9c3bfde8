// Pulls the plug on the real game, logged in to the real server, while it takes or gives a gift, and checks
// that the player's holdings change exactly once all the same. The friend is a player without a screen. The kills are
// aimed by watching the game's files: the short run kills right after the first save of the player's store that
// follows the tap, and the long run up to 2 ms after it. After each kill the game starts again and the player does
// what they would: opens the messages and taps whatever is still there. A gift or a paid answer that the server
// refuses must come back once, whenever the kill hits.
//
// The long run takes some minutes, so it is not part of the usual run:
//
//     build/bin/lumenfold-tests --gtest_also_run_disabled_tests --gtest_filter='KilledGifts.*'

#include <sys/inotify.h>

#include <csignal>
#include <memory>
#include <random>
#include <thread>

#include "core/catalogues/constants.h"
#include "net/protocol.h"
#include "server/quotas.h"
#include "support/aimed_kill.h"
#include "support/child_process.h"
#include "support/engine_test.h"
#include "support/journeys/lobby_journey.h"
#include "support/local_server.h"

using namespace std::chrono_literals;
using namespace ConstDefine;

namespace {

enum class Flow {
  TakeAGift,
  GiveWhatWasAsked,
  TakeWhatWasAsked,
  TakeARefund,
  EnterAnInviteCode,
  GiveAGift,
  ResendAGift,
  GiveARefusedGift,
  ResendARefusedGift,
  PayARefusedAnswer
};
constexpr Flow kFlows[] = {Flow::TakeAGift,         Flow::GiveWhatWasAsked, Flow::TakeWhatWasAsked, Flow::TakeARefund,
                           Flow::EnterAnInviteCode, Flow::GiveAGift,        Flow::ResendAGift};
/// Those that the server refuses: what they took comes back.
constexpr Flow kRefusedFlows[] = {Flow::GiveARefusedGift, Flow::ResendARefusedGift, Flow::PayARefusedAnswer};

const char* NameOf(Flow flow) {
  switch (flow) {
    case Flow::TakeAGift: return "a gift taken";
    case Flow::GiveWhatWasAsked: return "a request paid";
    case Flow::TakeWhatWasAsked: return "power-ups asked for taken";
    case Flow::TakeARefund: return "a refund taken";
    case Flow::EnterAnInviteCode: return "an invite code";
    case Flow::GiveAGift: return "a gift given";
    case Flow::ResendAGift: return "a gift sent again after the link dropped";
    case Flow::GiveARefusedGift: return "a gift refused by the server";
    case Flow::ResendARefusedGift: return "a gift refused by the server after the link dropped";
    case Flow::PayARefusedAnswer: return "a paid answer refused by the server";
  }
  return "";
}

std::string GiftText(const std::string& type, int count, const std::string& detail = "") {
  return Json{{"itemType", type}, {"itemCount", count}, {"detail", detail}}.Dump();
}

/// As a game of today sends a gift or a request: with an id of its own.
std::string GiftWithId(const std::string& type, int count, const std::string& detail = "") {
  static int made = 0;
  Json content = Json::Parse(GiftText(type, count, detail));
  content.Set("id", "posted-" + std::to_string(++made));
  return content.Dump();
}

/// Power-ups of two kinds, which the player takes one kind at a time.
constexpr char kFivePowerUps[] = R"([{"type":"Bingo","count":2},{"type":"DoubleXp","count":3}])";

/// What a kill is aimed at: a save of the game's after the tap, or a write of the server's of what the game told it.
enum class Target { TheGamesSave, TheServersWrite };

/// The kill comes so long after the `nth` such write.
struct Shot {
  Target target = Target::TheGamesSave;
  int nth = 1;
  std::chrono::microseconds delay{0};

  friend std::ostream& operator<<(std::ostream& out, const Shot& shot) {
    return out << "killed " << shot.delay.count() << " us after the " << shot.nth << ". "
               << (shot.target == Target::TheGamesSave ? "save of the game" : "write of the server");
  }
};

/// Where the kills landed, for the long run's report. A grant is owed first and changes the holdings when its popup
/// has shown it; an answer waits in the store until it is sent.
struct Tally {
  int kills = 0, missed = 0, beforeAnyChange = 0, owed = 0, heldChanged = 0, answerUnsent = 0, sentTwice = 0;
  /// Trials that ended with more than was due, or with less.
  int wrongGrants = 0, lostSpends = 0;
};

class KilledGifts : public testing::Test {
 protected:
  KilledGifts() { ann->SignUp("ann"); }

  /// With its limits of a fresh start, such as how many players may sign up, and the same database.
  void RestartServer() {
    ann.reset();
    const bool hadCy = cy != nullptr;
    cy.reset();
    server.Kill();
    server.Start();
    ann = std::make_unique<ServerClient>(server.port);
    ann->SignUp("ann");
    if (hadCy) {
      cy = std::make_unique<ServerClient>(server.port);
      cy->SignUp("cy");
    }
  }

  /// Cy, who ends each friendship without telling the player's game, so that the server refuses what the player then
  /// sends her: a gift, as to a stranger, and an answer, since strangers have filled their share of her inbox.
  ServerClient& Cy() {
    if (cy) return *cy;
    cy = std::make_unique<ServerClient>(server.port);
    cy->SignUp("cy");
    constexpr int kStrangers = 10, kEach = 5;
    for (int stranger = 0; stranger < kStrangers; ++stranger) {
      ServerClient other(server.port);
      other.SignUp("stranger-" + std::to_string(stranger));
      for (int message = 0; message < kEach; ++message) {
        other.Tell(BingoNetPrt::PlayerMessage,
                   {{"Type", OnlyRead}, {"Target", cy->gameId}, {"Content", ""}, {"Contenttype", RejectAddFriend}});
      }
    }
    return *cy;
  }

  /// Cy ends the friendship on the server, and does not send the notice that would tell the player's game.
  void CyLeaves(OtherPlayer& game) {
    const std::string me = game.Command("player")["player"]["gameId"].Text();
    EXPECT_EQ(Cy().CodeOf(BingoNetPrt::PlayerChangeRelation, {{"OtherGameId", me}, {"RelationType", DeleteRelation}}),
              1);
  }

  /// The game on that device, logged in and in the lobby.
  std::unique_ptr<OtherPlayer> Start(const std::string& device) {
    std::vector<std::string> flags = server.GameFlags();
    std::erase(flags, "--realtime");
    auto started = std::make_unique<OtherPlayer>(device, flags);
    OtherPlayer& game = *started;
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         !game.Command("player")["player"]["isLogin"].AsBool();) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the game does not log in");
      game.Step(0.03);
      std::this_thread::sleep_for(35ms);
    }
    ReachLobby(game);
    return started;
  }

  /// Runs the game, no faster than real time so that the server's answers can come, until the condition holds.
  static void Await(Player& game, const std::string& what, const std::function<bool()>& condition) {
    for (const auto deadline = std::chrono::steady_clock::now() + 30s; !condition();) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("waited in vain for " + what);
      game.Step(0.03);
      std::this_thread::sleep_for(35ms);
    }
  }

  /// Opens a tab of the friends' window, and waits until its list has come.
  static void OpenTab(Player& game, const std::string& tab) {
    if (!game.IsShown("FriendsUI")) {
      game.TapWhenReady("Side/Friends");
      game.Step(0.6);
    }
    game.TapWhenReady("FriendsUI/Content/Buttons/" + tab);
    Await(game, "the " + tab + " tab", [&] { return !game.IsShown("Wait"); });
  }

  /// The message's button, once the message has come.
  static std::string AwaitButton(Player& game, const std::string& button) {
    const std::string path = "Messages/List/#1/Content/" + button;
    Await(game, "a message", [&] { return game.IsShown(path); });
    game.Step(0.3);  // Lets the arrival's own saves end before a kill is aimed.
    return path;
  }

  /// Ann, or another friend, posts a message to the player.
  void Post(OtherPlayer& game, int kind, int contentType, const std::string& content, ServerClient* from = nullptr) {
    const std::string me = game.Command("player")["player"]["gameId"].Text();
    (from ? *from : *ann)
        .Tell(BingoNetPrt::PlayerMessage,
              {{"Type", kind}, {"Target", me}, {"Content", content}, {"Contenttype", contentType}});
  }

  /// Ann, or another, asks to be the player's friend, and the player accepts.
  void Befriend(OtherPlayer& game, ServerClient* from = nullptr) {
    Post(game, ReadAndOperation, AddFriend, "", from);
    OpenTab(game, "Message");
    game.Tap(AwaitButton(game, "Accept"));
    OpenTab(game, "Friend");
    Await(game, "ann as a friend", [&] { return game.IsShown("Friends/List/#1/Content/Send"); });
  }

  /// Picks so many of an item for ann with her row's button "Send" or "Request", and returns the button that sends.
  static std::string Pick(OtherPlayer& game, const std::string& button, const std::string& type, int count) {
    game.Tap("Friends/List/#1/Content/" + button);
    game.TapWhenReady("ItemList/" + type + "/Count");
    game.Type(std::to_string(count));
    return "ItemList/" + type + "/Request";
  }

  /// The player sends ann a gift or a request, and she gets it.
  void Offer(OtherPlayer& game, const std::string& button, const std::string& type, int count) {
    Befriend(game);
    game.Tap(Pick(game, button, type, count));
    game.TapWhenReady("ErrorTip/Content/Surre");
    const int sent = button == "Send" ? SendGift : RequestGift;
    Await(game, "ann to get it", [&] {
      return std::ranges::any_of(ann->Pushes(BingoNetPrt::PlayerMessage),
                                 [&](const Json& push) { return push["Msg"]["Msg"]["Contenttype"].AsInt() == sent; });
    });
  }

  /// Whatever has to happen before the player can act, and where the player taps then.
  std::string Prepare(Flow flow, OtherPlayer& game) {
    switch (flow) {
      case Flow::TakeAGift:
        Befriend(game);
        Post(game, ReadAndOperation, SendGift, GiftWithId("Coin", 5));
        break;
      case Flow::GiveWhatWasAsked:
        Befriend(game);
        Post(game, ReadAndOperation, RequestGift, GiftWithId("Coin", 5));
        break;
      case Flow::PayARefusedAnswer:
        Befriend(game, &Cy());
        Post(game, ReadAndOperation, RequestGift, GiftWithId("Coin", 5), &Cy());
        CyLeaves(game);
        break;
      case Flow::TakeWhatWasAsked:
        Offer(game, "Request", "Power", 5);
        Post(game, OnlyRead, AcceptRequestGift, GiftText("Power", 5, kFivePowerUps));
        break;
      case Flow::TakeARefund:
        Offer(game, "Send", "Key", 3);
        Post(game, OnlyRead, RejectSendGift, GiftText("Key", 3));
        break;
      case Flow::EnterAnInviteCode:
        OpenTab(game, "Search");
        game.TapWhenReady("FriCode");
        game.Type(ann->inviteCode);
        game.Step(0.3);
        return "Submit";
      case Flow::GiveAGift:
      case Flow::ResendAGift: Befriend(game); return Pick(game, "Send", "Coin", 5);
      case Flow::GiveARefusedGift:
      case Flow::ResendARefusedGift:
        Befriend(game, &Cy());
        CyLeaves(game);
        return Pick(game, "Send", "Coin", 5);
    }
    OpenTab(game, "Message");
    return AwaitButton(game, flow == Flow::TakeWhatWasAsked || flow == Flow::TakeARefund ? "Ok" : "Accept");
  }

  /// After a start: taps whatever of the flow is still there, as the player would, and takes what it gives.
  void Finish(Flow flow, OtherPlayer& game) {
    AwaitReceipts(game);  // A gift that the player took is theirs with its receipt, which may come after the lobby.
    TakeRewards(game);    // What the lobby pays of a reward that was owed.
    if (flow == Flow::EnterAnInviteCode) {
      OpenTab(game, "Search");
      if (game.IsShown("FriCode")) {
        game.TapWhenReady("FriCode");
        game.Type(ann->inviteCode);
        game.Tap("Submit");
        Await(game, "the code's reply", [&] { return !game.IsShown("FridendsCode") || game.IsShown("ErrorTip"); });
      }
    } else {
      OpenTab(game, "Message");
      for (const char* button : {"Accept", "Ok"}) {
        if (game.IsShown(std::string("Messages/List/#1/Content/") + button)) {
          game.Tap(std::string("Messages/List/#1/Content/") + button);
        }
      }
    }
    AwaitReceipts(game);
    TakeRewards(game);
  }

  /// Runs the game until the server has answered everything that it sent.
  static void AwaitReceipts(Player& game) {
    Await(game, "the receipts",
          [&] { return Json::Parse(game.Command("store datakey_12102")["value"].Text()).Items().empty(); });
  }

  static void TakeRewards(Player& game) {
    game.Step(3);
    while (game.IsShown("RewardMessageBox/Content/Sure")) {
      game.Tap("RewardMessageBox/Content/Sure");
      game.Step(1.2);
    }
    game.Step(1);
  }

  static Holdings Expected(Flow flow) {
    switch (flow) {
      case Flow::TakeAGift: return {5, 0, 0, 0};
      case Flow::TakeWhatWasAsked: return {0, 0, 0, 5};
      case Flow::GiveWhatWasAsked:
      case Flow::GiveAGift:
      case Flow::ResendAGift: return {-5, 0, 0, 0};
      case Flow::GiveARefusedGift:
      case Flow::ResendARefusedGift:
      case Flow::PayARefusedAnswer: return {};
      case Flow::TakeARefund: return {0, 0, 3, 0};
      case Flow::EnterAnInviteCode: return {0, 15, 0, 0};
    }
    return {};
  }

  /// Runs the game in real time, so that the server's answers come, and takes any reward it shows, until the kill.
  static void RunUntilKilled(OtherPlayer& game) {
    try {
      while (game.TryCommand("step 0.03")["error"].Text() != "the driver has ended") {
        game.TryCommand("tap RewardMessageBox/Content/Sure");
        std::this_thread::sleep_for(10ms);
      }
    } catch (const std::runtime_error&) {
      // It died as it was written to.
    }
  }

  /// Runs the game until its store holds other holdings than `before`, or until the kill.
  static void RunUntilSaved(OtherPlayer& game, const Holdings& before) {
    try {
      while (Holdings::In(game.TryCommand("player")["player"]) == before) {
        if (game.TryCommand("step 0.03")["error"].Text() == "the driver has ended") return;
        std::this_thread::sleep_for(10ms);
      }
    } catch (const std::runtime_error&) {
      // It died as it was written to.
    }
  }

  /// The game's saves of the player's store, or the server's writes to its database.
  static Aim AimOf(const Shot& shot, const std::filesystem::path& data) {
    Aim aim = shot.target == Target::TheGamesSave ? Aim::AfterTheNextSave(data, shot.delay)
                                                  : Aim{TestFolder(), IN_MODIFY, "server.db-wal", shot.delay};
    aim.nth = shot.nth;
    return aim;
  }

  /// One new player, a kill aimed at one flow, and the starts after it. Returns what the player gained in the end.
  Holdings GainedAfterAKill(Flow flow, const Shot& shot, int trial) {
    SCOPED_TRACE(std::string(NameOf(flow)) + ", trial " + std::to_string(trial));  // For a kill that missed.
    const std::string device = "player-" + std::to_string(trial);
    const std::filesystem::path data = TestFolder() / device;
    Holdings before;
    {
      const std::unique_ptr<OtherPlayer> started = Start(device);
      OtherPlayer& game = *started;
      const std::string button = Prepare(flow, game);
      before = Holdings::Of(game);
      // The server hears nothing of the gift, and then the link drops: the game connects again by itself, and sends
      // the gift once more when the server knows the player on the new link, where its receipt or refusal is heard.
      const bool dropsTheLink = flow == Flow::ResendAGift || flow == Flow::ResendARefusedGift;
      if (dropsTheLink) kill(server.process->Id(), SIGSTOP);
      AimedKill aimed(game.process.Id(), AimOf(shot, data));
      game.TryCommand("tap " + button);
      if (dropsTheLink) {
        RunUntilSaved(game, before);
        RestartServer();
      }
      RunUntilKilled(game);
      tally.missed += aimed.Missed();
      game.process.Kill(SIGKILL);
    }
    Classify(data, before);

    Holdings held;
    {
      const std::unique_ptr<OtherPlayer> game = Start(device);
      Finish(flow, *game);
      held = Holdings::Of(*game);
      game->process.Finish();
    }
    const std::unique_ptr<OtherPlayer> again = Start(device);
    Finish(flow, *again);
    EXPECT_EQ(Holdings::Of(*again), held) << NameOf(flow) << ", trial " << trial << ": more came at a later start";
    return held - before;
  }

  void Classify(const std::filesystem::path& data, const Holdings& before) {
    const Json stored = StoredValues(data);
    const bool changed = Holdings::In(Json::Parse(stored["datakey_1"].Text())) != before;
    const bool owed = !Json::Parse(stored["datakey_12003"].Text()).Items().empty();
    ++tally.kills;
    ++(changed ? tally.heldChanged : owed ? tally.owed : tally.beforeAnyChange);
    tally.answerUnsent += !Json::Parse(stored["datakey_12102"].Text()).Items().empty();
  }

  void Expect(Flow flow, const Shot& shot, int trial) {
    const Holdings gained = GainedAfterAKill(flow, shot, trial);
    const Holdings expected = Expected(flow);
    EXPECT_EQ(gained, expected) << NameOf(flow) << ", trial " << trial << ", " << shot;
    const Holdings over = gained - expected;
    tally.wrongGrants += over.coins > 0 || over.diamonds > 0 || over.keys > 0 || over.powerUps > 0;
    tally.lostSpends += over.coins < 0 || over.diamonds < 0 || over.keys < 0 || over.powerUps < 0;
    // What the friend got is the server's to refuse.
    if (std::ranges::find(kRefusedFlows, flow) != std::end(kRefusedFlows)) return;
    // The friend hears of an answered gift or request, and gets the items that the player paid: a copy sent twice
    // is taken once, against the friend's own note of it.
    const bool gives = flow == Flow::GiveAGift || flow == Flow::ResendAGift;
    const int answered = flow == Flow::TakeAGift ? AcceptSendGift : gives ? SendGift : AcceptRequestGift;
    int answers = 0;
    std::string first;
    for (const Json& push : ann->Pushes(BingoNetPrt::PlayerMessage)) {
      const Json answer = push["Msg"]["Msg"];
      if (answer["Contenttype"].AsInt() != answered) continue;
      ++answers;
      const Json content = Json::Parse(answer["Content"].Text());
      EXPECT_EQ(GiftText(content["itemType"].Text(), content["itemCount"].AsInt(), content["detail"].Text()),
                GiftText("Coin", 5))
          << NameOf(flow) << ", trial " << trial;
      // A gift sent again is the same gift, which the friend's game takes only once.
      if (first.empty()) first = answer["Content"].Text();
      EXPECT_EQ(answer["Content"].Text(), first) << NameOf(flow) << ", trial " << trial;
    }
    if (flow == Flow::TakeAGift || flow == Flow::GiveWhatWasAsked || gives) {
      EXPECT_GE(answers, 1) << NameOf(flow) << ", trial " << trial << ": nothing reached the friend";
    }
    tally.sentTwice += answers > 1;
  }

  /// The player's lobby hears from the server of a friend who came by the player's invite code and has played a
  /// round; one more friend was counted before, while the player was away from the lobby. Kills the game so long after
  /// the next save of its store, and returns what the store then holds of the two friends: the diamonds owed or paid
  /// for them, and those that the count still stands for.
  int64_t InviteDiamondsAfterAKill(int trial, std::chrono::microseconds delay) {
    const std::string device = "inviter-" + std::to_string(trial);
    const std::filesystem::path data = TestFolder() / device;
    const std::unique_ptr<OtherPlayer> started = Start(device);
    OtherPlayer& game = *started;
    game.Command("player inviteReward 1");
    const Holdings before = Holdings::Of(game);
    const std::string code = game.Command("player")["player"]["inviteCode"].Text();
    ServerClient invited(server.port, "127.0.0.2");
    invited.SignUp("invited-" + std::to_string(trial));
    {
      AimedKill aimed(game.process.Id(), Aim::AfterTheNextSave(data, delay));
      EXPECT_EQ(invited.CodeOf(BingoNetPrt::ComitFirendInviteCode, {{"InviteCode", code}}), 1);
      invited.Tell(BingoNetPrt::UpdatePlayerDetail, {{"Cardsplayed", 1}});
      RunUntilKilled(game);
      tally.missed += aimed.Missed();
    }
    const Json stored = StoredValues(data);
    const Json player = Json::Parse(stored["datakey_1"].Text());
    int64_t owed = 0;
    for (const Json& entry : Json::Parse(stored["datakey_12003"].Text()).Items()) {
      if (entry["type"].Text() == "Diamond") owed += entry["count"].AsLong();
    }
    return player["inviteReward"].AsLong() * BingoConfig::InviteFirendRewardCount + owed +
           (Holdings::In(player).diamonds - before.diamonds);
  }

  LocalServer server;
  std::unique_ptr<ServerClient> ann = std::make_unique<ServerClient>(server.port);
  std::unique_ptr<ServerClient> cy;
  Tally tally;
};

TEST_F(KilledGifts, EachChangesTheHoldingsOnceWhenTheKillFollowsTheFirstSaveOnEitherSide) {
  int trial = 0;
  for (const Target target : {Target::TheGamesSave, Target::TheServersWrite}) {
    for (const Flow flow : kFlows) Expect(flow, {target}, trial++);
  }
  // Around the gift's leaving, for a copy sent at the next login.
  Expect(Flow::GiveAGift, {Target::TheGamesSave, 2}, trial++);
  // At the receipt of the gift sent again on the new link.
  Expect(Flow::ResendAGift, {Target::TheGamesSave, 2}, trial);
}

// The count of friends who came by the player's code is cleared in the write that owes their diamonds: a kill on
// either side of it leaves each friend counted or paid, and none both.
TEST_F(KilledGifts, AnInviteRewardIsOwedInTheWriteThatClearsItsCount) {
  constexpr int64_t kTwoFriends = 2 * BingoConfig::InviteFirendRewardCount;
  int trial = 0;
  for (const auto delay : {0us, 500us, 2000us}) {
    EXPECT_EQ(InviteDiamondsAfterAKill(trial++, delay), kTwoFriends) << "killed " << delay.count() << " us after";
  }
}

TEST_F(KilledGifts, DISABLED_EachChangesTheHoldingsOnceUnderAHundredAimedKills) {
  constexpr int kKills = 100;
  std::mt19937 random{std::random_device{}()};
  for (int trial = 0; trial < kKills; ++trial) {
    // Each trial signs a new player up, all from one address where ann signed up first.
    if (trial > 0 && trial % (int(server::kNewAccountsPerAddress.burst) - 1) == 0) RestartServer();
    const Flow flow = kFlows[trial % std::size(kFlows)];
    const Target target = trial / std::size(kFlows) % 2 ? Target::TheServersWrite : Target::TheGamesSave;
    // The server writes what it is told in as few as two pieces, and the game saves at least three times.
    const int lastWrite = target == Target::TheServersWrite ? 2 : 3;
    const Shot shot{target, std::uniform_int_distribution(1, lastWrite)(random),
                    std::chrono::microseconds(std::uniform_int_distribution(0, 2000)(random))};
    Expect(flow, shot, trial);
  }
  std::cout << tally.kills << " aimed kills, " << tally.missed
            << " of them without a write to aim at: " << tally.beforeAnyChange << " before any change, " << tally.owed
            << " with a grant owed, " << tally.heldChanged << " after the holdings changed; " << tally.answerUnsent
            << " left an answer to send at the next login, " << tally.sentTwice << " got to the friend twice; "
            << tally.wrongGrants << " wrong grants, " << tally.lostSpends << " lost spends\n";
}

// The server refuses what the player sends, so its receipt gives back what was taken: the kills land on the save that
// takes the items, the one before they leave, the one that closes the friend's request (for an answer), and the one
// that gives them back, which for a gift sent again on a new link comes with the refusal heard there.
TEST_F(KilledGifts, DISABLED_ARefusedSendComesBackOnceUnderAHundredAimedKillsEach) {
  constexpr int kKills = 100;
  std::mt19937 random{std::random_device{}()};
  Cy();
  RestartServer();  // Cy's strangers have signed up from the same address.
  for (int trial = 0; trial < kKills * static_cast<int>(std::size(kRefusedFlows)); ++trial) {
    if (trial > 0 && trial % int(server::kNewAccountsPerAddress.burst) == 0) RestartServer();
    const Flow flow = kRefusedFlows[trial % std::size(kRefusedFlows)];
    const int lastSave = flow == Flow::PayARefusedAnswer ? 4 : 3;
    const Shot shot{Target::TheGamesSave, std::uniform_int_distribution(1, lastSave)(random),
                    std::chrono::microseconds(std::uniform_int_distribution(0, 2000)(random))};
    Expect(flow, shot, trial);
  }
  std::cout << tally.kills << " aimed kills, " << tally.missed
            << " of them without a save to aim at: " << tally.beforeAnyChange << " before any change, "
            << tally.heldChanged << " after the holdings changed, " << tally.answerUnsent
            << " left a send without its receipt; " << tally.wrongGrants << " wrong grants, " << tally.lostSpends
            << " lost spends\n";
}

}  // namespace
