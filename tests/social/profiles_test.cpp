/*
 * Drives the profile windows, the name and picture choosers, the invite code form and the head
 * pictures by taps, and checks both what the player sees and what goes to the server. The peer
 * plays the server: a test takes the game's requests with Expect or Sent and answers with Deliver.
 * Photos come by another way, over HTTP from a small local web server. Several tests count
 * requests or rewards, because a repeated tap, reply or download must not act twice.
 */
#include "bingo/common_functions.h"
#include "core/app_const.h"
#include "core/catalogues/screen_keys.h"
#include "data/player_global_data.h"
#include "engine/draw/texture.h"
#include "engine/widgets/button.h"
#include "net/message_receiver.h"
#include "resources/web_client.h"
#include "social/friends.h"
#include "social/profile/head_picture.h"
#include "social/profile/head_picture_chooser.h"
#include "support/content.h"
#include "support/journeys/social_journey.h"
#include "support/web_server.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

class Profiles : public SocialJourney {
 protected:
  static bool TakesTaps(const std::string& button) { return Shown(button)->Get<Button>()->interactable; }

  static Ref<PlayerHeadPicCtrl> NewHead() {
    return BuildTemplate(R"(<Object extends="Bingo/Common/CommonUI/_Social/Player"/>)")->Get<PlayerHeadPicCtrl>();
  }
  // The sprite may be null, which the photo test relies on to tell that no picture has been set
  // yet.
  static SpriteRef PictureOf(const Ref<PlayerHeadPicCtrl>& head) { return head->Get<Image>("HeadPic/Image")->sprite; }
};

TEST_F(Profiles, AFriendsProfileIsFetchedOnceLikedOnceAndCanEndTheFriendship) {
  Object::Create("Receiver")->Add<MessageReciver>();
  Load({User("ann")});
  Open(UITypeDefine::FriendsUI);
  Tap("Friends/List/#1/Content/BackGround");
  EXPECT_EQ(peer.Expect(BingoNetPrt::GetPlayerDetail), (Json{{"GameId", "ann"}}));
  // Ann hides her profile from the public, yet the full window is expected below because she is a
  // friend.
  const Json detail{{"Level", 4}, {"Likes", 7}, {"Publicinfo", false}};
  Deliver(BingoNetPrt::GetPlayerDetail, {{"Code", 1}, {"Msgs", std::vector{User("ann"), detail}}});

  TapWhenReady("OtherDetailInfoUI/Content/Like");
  EXPECT_EQ(TakeNotice(), "Well Done!\n Thank you very much!");
  // Likes was delivered as 7 and shows 8 although no reply to the like was delivered, so the
  // window adds the player's own like itself.
  for (const auto& [label, text] : {std::pair{"LevelText", "LV.4"},
                                    {"Likes", "8"},
                                    {"HoursBouns2", "64"},
                                    {"FirstLogin", "2026-01-02"},
                                    {"TotalBingos", "-1"}}) {
    EXPECT_EQ(TextOf(label), text);
  }
  EXPECT_THAT(Sent(BingoNetPrt::LikeOtherPlayer), SizeIs(1));

  Tap("OtherDetailInfoUI/Content/Close");
  TapWhenReady("Friends/List/#1/Content/BackGround");
  Until("OtherDetailInfoUI");
  // Expect already took the first request, so an empty list means that the second opening reused
  // the profile fetched before.
  EXPECT_THAT(Sent(BingoNetPrt::GetPlayerDetail), IsEmpty());
  EXPECT_FALSE(TakesTaps("Like"));

  TapWhenReady("btn_del");
  TapWhenReady("RemoveUI/Content/Yes");
  EXPECT_EQ(peer.Expect(BingoNetPrt::PlayerChangeRelation)["OtherGameId"].Text(), "ann");
  EXPECT_EQ(FriendsManager::instance().GetFriendsCount(), 0);
  EXPECT_TRUE(Shown("FriendsUI")->Find("RemoveUI")) << "the prompt goes back to its window";
}

TEST_F(Profiles, AStrangerShowsWhatTheirSwitchesAllow) {
  Load({});
  // No level is given, so the window falls back to level 1. The two switches act apart: Publicinfo
  // picks the window, and Allowaddfirend decides whether AddFriend takes taps.
  BingoCommonFunction::ShowPlayerDetailUI(User("ann"), {{"Publicinfo", false}, {"Allowaddfirend", false}});
  Until("OtherDetailInfoNoPublicUI");
  EXPECT_EQ(TextOf("LevelText"), "LV.1");
  EXPECT_FALSE(TakesTaps("AddFriend"));

  BingoCommonFunction::ShowPlayerDetailUI(User("bob"), {{"Publicinfo", true}, {"Allowaddfirend", true}});
  TapWhenReady("OtherDetailInfoUI/Content/AddFriend");
  EXPECT_EQ(peer.Expect(BingoNetPrt::PlayerMessage)["Target"].Text(), "bob");
  EXPECT_FALSE(TakesTaps("AddFriend") || IsShown("btn_del") || IsShown("Copy"));
}

TEST_F(Profiles, ThePlayerChangesNamePictureAndSwitches) {
  BingoCommonFunction::ShowPlayerDetail("me");
  TapWhenReady("DetailSet/Publicinfo");
  // Drops the object in memory, so the next i() has to bring the switch back from what was saved.
  PlayerDeatilData::Destroy();
  EXPECT_FALSE(PlayerDeatilData::i().Publicinfo);

  Tap("ChangeName");
  // The limit is 10 UTF-16 units. Five emoji of two units each and one letter make 11, as does
  // "ElevenChars", while the ten Cyrillic characters used below pass although they take 19 bytes
  // in UTF-8. An empty name is refused too, but without the tip.
  for (const char* refused : {"", "ElevenChars", "🎉🎉🎉🎉🎉x"}) {
    Fill("InputContent", refused);
    Tap("PlayerInputNameUI/Content/Ok");
    EXPECT_EQ(IsShown("PlayerInputNameUI/Content/TipText"), *refused != 0) << refused;
  }
  Fill("InputContent", "Ёжик Бинго");
  Tap("PlayerInputNameUI/Content/Ok");
  TapWhenReady("ChangeHeadPic");
  TapWhenReady("Picture15");
  TryCommand("tap Picture2");  // It is closing.
  // Exactly two changes were sent, so neither the refused names nor the late tap on Picture2
  // reached the server.
  EXPECT_EQ(Sent(BingoNetPrt::PlayerChangeBaseInfo),
            (std::vector{Json{{"ChangeType", 1}, {"Vlaue", "Ёжик Бинго"}}, Json{{"ChangeType", 2}, {"Vlaue", "15"}}}));
  EXPECT_EQ(TextOf("BaseInfo/Name"), PlayerData::i().name);

  // Lets the first chooser finish closing before another is opened.
  Step(1);
  std::string picked;
  PlayerHeadPicUICtrl::SelectHeadPic([&](const std::string& value, const SpriteRef&) { picked = value; }, false);
  TapWhenReady("Picture4");
  EXPECT_EQ(picked, "4");
  EXPECT_EQ(PlayerData::i().heapicPath, "15") << "a choice for someone else is not the player's own";
}

TEST_F(Profiles, AnInviteCodeIsCheckedAndMayBeTriedAgain) {
  Load({});
  Open(UITypeDefine::FriendsUI);
  Tap("Buttons/Search");
  for (const char* code : {"abcde", "ABCDEF"}) {
    Fill("FriCode", code);
    Tap("Submit");
    // Five letters are turned down without asking the server, so only the second code needs a
    // reply. It is sent in lower case, as the check after the loop shows.
    if (code[0] == 'A') Deliver(BingoNetPrt::ComitFirendInviteCode, {{"Code", 2}});
    EXPECT_EQ(TakeNotice(), "Error Invite Code");
  }
  EXPECT_EQ(Sent(BingoNetPrt::ComitFirendInviteCode), (std::vector{Json{{"InviteCode", "abcdef"}}}));
  EXPECT_TRUE(TakesTaps("Submit"));
}

TEST_F(Profiles, AConfirmedInviteCodeIsPaidOnceThoughTheWindowWasClosed) {
  Load({});
  const int64_t diamonds = PlayerData::i().diamonCount;
  Open(UITypeDefine::FriendsUI);
  Tap("Buttons/Search");
  Fill("FriCode", "abcdef");
  Tap("Submit");
  // The window is closed before any reply, so the reward cannot depend on it being open.
  Tap("FriendsUI/Content/Close");
  Step(0.6);
  // The second reply names another friend, so a game that took it would show bob as the inviter or
  // pay 30 diamonds instead of 15.
  for (int reply = 0; reply < 2; ++reply) {
    Deliver(BingoNetPrt::ComitFirendInviteCode, {{"Code", 1}, {"FridendId", reply == 0 ? "ann" : "bob"}});
  }
  TapWhenReady("RewardMessageBox/Content/Sure");
  Step(1.2);
  EXPECT_EQ(PlayerData::i().invitePeople, "ann");
  EXPECT_EQ(PlayerData::i().diamonCount, diamonds + 15);
  EXPECT_FALSE(IsShown("RewardMessageBox"));

  Open(UITypeDefine::FriendsUI);
  Tap("Buttons/Search");
  EXPECT_FALSE(IsShown("FridendsCode"));
}

TEST_F(Profiles, AHeadPictureValueNamesOnlyHeadPictures) {
  const auto head = NewHead();
  // Paths must not reach other sprites, and 0 and 16 lie just outside the numbered pictures. Each
  // of these values falls back to picture 15.
  for (const char* value : {"../Common/close", "/Sprite/Common/close", "", "0", "16"}) {
    head->SetHeadPic("ann", value);
    EXPECT_EQ(PictureOf(head)->name, "15") << value;
  }
}

TEST_F(Profiles, PhotosAreCachedSkipAReusedRowAndAreIgnoredWhenBroken) {
  // The server's threads raise this while the test reads it, hence the atomic. It is declared
  // before the server so that it outlives it.
  std::atomic<int> requests = 0;
  TestWebServer web;
  web.Get("/", [&](const httplib::Request& request, httplib::Response& response) {
    ++requests;
    const std::string photo = EncodePng(Bitmap(8, 8, 0xff112233));
    // Anyone but ann gets the first 30 bytes, which end inside the PNG's header chunk, so the
    // image cannot be decoded.
    response.set_content(request.get_header_value("gameid") == "ann" ? photo : photo.substr(0, 30), "image/png");
  });
  web.Start();
  AppConst::WebrServerPort = web.port;

  const auto broken = NewHead(), reused = NewHead(), waiting = NewHead();
  broken->SetHeadPic("bob", "-1");
  reused->SetHeadPic("ann", "-1");
  waiting->SetHeadPic("ann", "-1");
  // The row moves on to cy while ann's photo is still on its way; the photo must not replace
  // picture 2 when it lands.
  reused->SetHeadPic("cy", "2");
  bool brokenEnded = false;
  // A broken photo changes nothing on screen, so the test asks for the same file itself to learn
  // when that download has ended.
  WWWResouceMannager::instance().DownloadFile<std::string>("getpic", "bob", {},
                                                           [&](int, const std::string&) { brokenEnded = true; });
  ASSERT_TRUE(StepUntil([&] { return PictureOf(waiting) && brokenEnded; }));
  EXPECT_EQ(PictureOf(reused)->name, "2");
  EXPECT_FALSE(PictureOf(broken) || HeadPicture::CachedPhoto("bob"));

  reused->SetHeadPic("ann", "-1");
  // No frame runs after SetHeadPic, so the photo has to come straight from the cache, as the very
  // sprite that the other head shows.
  EXPECT_EQ(PictureOf(reused), PictureOf(waiting));
  // Ann's photo was wanted three times and bob's twice, yet each was requested once.
  EXPECT_EQ(requests, 2);
}

}  // namespace
