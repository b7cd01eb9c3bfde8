/*
 * Drives the lobby through its social buttons, once with a scripted server that answers and once
 * with none. The online test pushes chat packages and watches the tip on the friends button. The
 * offline test presses buttons that need a server and expects the same notice from each.
 */
#include "core/catalogues/constants.h"
#include "core/catalogues/screen_keys.h"
#include "support/journeys/lobby_journey.h"
#include "support/journeys/social_journey.h"

namespace {

class LobbyOnline : public SocialJourney {};

TEST_F(LobbyOnline, AsksForRewardsAndFriendsAndMarksNewsUnlessTheWindowIsOpen) {
  Open(UITypeDefine::Dating);
  TapWhenReady("WelcomeUI/Content/Accept");
  peer.Expect(BingoNetPrt::PlayerGetRankRward);
  peer.Expect(BingoNetPrt::GetPlayerFriends);
  Deliver(BingoNetPrt::GetPlayerFriends, {{"Code", 6}});
  Deliver(BingoNetPrt::GetPlayerAllMessage, {{"Code", 6}});
  EXPECT_FALSE(IsShown("Side/Friends/tip"));

  Push(Package(1, "ann", ConstDefine::OnlyRead, ConstDefine::ChatMessage, "hi"));
  EXPECT_TRUE(IsShown("Side/Friends/tip"));
  TapWhenReady("Side/Friends");
  Until("FriendsUI/Content/Chat");
  // The friends window has been open since the tap above, so this second push must leave the tip
  // dark, unlike the first one.
  Push(Package(2, "ann", ConstDefine::OnlyRead, ConstDefine::LikeMessage));
  EXPECT_FALSE(IsShown("Side/Friends/tip"));
}

using LobbyOffline = LobbyJourney;

TEST_F(LobbyOffline, ANewcomerHasANameAndIsNotKeptWaitingForAServer) {
  BootToLobby();
  EXPECT_THAT(TextOf("PlayerHeadPic/Name"), testing::StartsWith("G_"));
  const auto expectNotice = [&](const std::string& button) {
    TapWhenReady(button, 2);
    Until("ErrorTip", 1);
    EXPECT_EQ(TextOf("ErrorTip/Content/Text"), "No connection, please try again later") << button;
    // Closes the notice, so that the next call cannot mistake it for its own.
    TapWhenReady("ErrorTip/Content/Surre", 1);
  };
  expectNotice("Side/Top");
  TapWhenReady("BesideTheLineListUI/Content/Close", 2);
  expectNotice("Side/Friends");
  expectNotice("Buttons/Message");
  TapWhenReady("Buttons/Search", 2);
  Tap("PlayerId");
  Type("ann");
  expectNotice("SearchButton");
  TapWhenReady("FriendsUI/Content/Close", 2);
}

}  // namespace
