/*
 * Plays the server's part for the social screens. `SetUp` boots the game with the scripted peer's
 * port, opens the stores, marks the player as logged in and only then connects. After that, tests
 * deliver messages through the peer, work the screens by taps and typing, and read back what the
 * game has sent.
 */
#include "support/journeys/social_journey.h"

#include "data/account_data.h"
#include "data/record_store.h"
#include "engine/widgets/input_field.h"
#include "net/network_manager.h"
#include "social/friends_receiver.h"
#include "startup/player_stores.h"
#include "ui/ui_manager.h"

void SocialJourney::SetUp() {
  BootEmpty({"--port", std::to_string(peer.port)});
  PlayerStores::Open("tester");
  PlayerData::i().gameId = "me";
  PlayerData::i().isLogin = true;
  peer.ConnectGame();
}

Json SocialJourney::User(const std::string& gameId, const std::string& headPicture) {
  return {{"Gameid", gameId}, {"Name", gameId}, {"Headpicpath", headPicture}, {"Regtime", "2026-01-02 03:04:05"}};
}

Json SocialJourney::Package(int id, const std::string& sender, int kind, int contentType, const std::string& content) {
  // The time is worked out in 64 bits, since an id of 3 already gives 3,000,000,000, more than a
  // 32-bit integer holds.
  const Json fields{{"Msgid", id},         {"Gameidsend", sender},
                    {"Messagetype", kind}, {"Contenttype", contentType},
                    {"Content", content},  {"Time", id * int64_t{1'000'000'000}}};
  return {{"Msg", fields}, {"UserInfo", User(sender)}};
}

void SocialJourney::Deliver(int id, const Json& body) {
  peer.Send(id, body);
  peer.Settle();
}

void SocialJourney::Load(const std::vector<Json>& friends, const std::vector<Json>& packages) {
  // The order matters: the request for the friends must have come in before it is answered, and
  // the messages are delivered only once the game has asked for them.
  FriendsMessageReciver::instance().UpdateFriendsList();
  peer.Expect(BingoNetPrt::GetPlayerFriends);
  peer.Send(BingoNetPrt::GetPlayerFriends, {{"Code", 1}, {"Msg", friends}});
  peer.Expect(BingoNetPrt::GetPlayerAllMessage);
  Deliver(BingoNetPrt::GetPlayerAllMessage, {{"Code", 1}, {"Msg", packages}});
}

std::map<int, std::vector<Json>> SocialJourney::Sent() {
  constexpr int kEndMark = 9998;
  // The mark goes out behind all that the game has sent so far, so reading up to it collects
  // everything without a timeout. The bodies are taken from the peer for good: asking for one id
  // also discards those of the others, so a test that needs several ids must keep the whole map.
  NetworkManager::instance().SendStringMessage(kEndMark);
  std::map<int, std::vector<Json>> bodies;
  for (TextMessage message = peer.Next(); message.id != kEndMark; message = peer.Next()) {
    bodies[message.id].push_back(message.Body());
  }
  return bodies;
}

void SocialJourney::Open(const GameAsset& screen) {
  UIManager::instance().OpenUI(screen);
  Step(0.6);
}

std::string SocialJourney::TakeNotice() {
  Until("ErrorTip", 2);
  const std::string text = TextOf("ErrorTip/Content/Text");
  TapWhenReady("ErrorTip/Content/Surre");
  Step(0.6);
  return text;
}

void SocialJourney::Fill(const std::string& field, const std::string& text) {
  TapWhenReady(field);
  // Typing adds to what is there, so the field is emptied first. An empty `text` just clears it.
  Shown(field)->Get<InputField>()->SetValue("");
  if (!text.empty()) Type(text);
}

void SocialJourney::Restart() {
  AccountDataManager::Close();
  AccountDataManager::Init("tester");
  GameDataBaseManger::instance().Close();
  GameDataBaseManger::instance().Init("tester");
  PlayerData::i().isLogin = true;
}
