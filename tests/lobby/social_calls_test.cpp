#include "core/constants.h"
#include "core/screen_keys.h"
#include "support/social_journey.h"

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
  Push(Package(2, "ann", ConstDefine::OnlyRead, ConstDefine::LikeMessage));
  EXPECT_FALSE(IsShown("Side/Friends/tip"));
}

}  // namespace
