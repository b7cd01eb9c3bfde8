/*
 * Connects bus events and server messages to game-wide reactions when the component awakes. A lost
 * connection schedules a later connect, and once a connection is up, a logged-in player is
 * announced to the server again. The other handlers update the player's data, cache a player's
 * detail or switch the phase of the start screen.
 */
#include "net/message_receiver.h"

#include "core/catalogues/constants.h"
#include "core/counts.h"
#include "core/json.h"
#include "core/message_bus.h"
#include "core/scheduler.h"
#include "data/account_data.h"
#include "data/cache_data.h"
#include "data/player_data.h"
#include "engine/scene/schema.h"
#include "net/network_manager.h"
#include "net/replies.h"
#include "startup/start_screen.h"

REGISTER_COMPONENT(MessageReciver);

namespace {

constexpr float kReconnectDelay = 3;

void AnnouncePlayerAgain() {
  if (!AccountDataManager::isInit() || !PlayerData::i().isLogin) return;
  SendToServer(BingoNetPrt::ReConnectServer,
               {{"GameId", PlayerData::i().gameId}, {"UniqueId", PlayerData::i().uniqueId}});
}

void ReconnectIfDown() {
  // A send made during the delay may have reconnected already, and connecting again would drop
  // that connection.
  if (!NetworkManager::sconnected()) NetworkManager::instance().SendConnect();
}

void ScheduleReconnect() { SchudleManger::instance().Schudle(ReconnectIfDown, kReconnectDelay); }

void OnInviteReward(const Json& push) {
  if (!Succeeded(push)) return;
  PlayerData::i().inviteReward = Counts::SaturatingAdd(PlayerData::i().inviteReward, 1);
  MessageManger::SendMessage(ProjectMessage::HaveInviteMessage);
}

// Takes the raw text and not a decoded table, because the text itself goes into the cache, under
// the prefix and the user's Gameid.
void OnPlayerDetail(int, const std::string& text) {
  const Json reply = JsonExtensions::DecodeJson(text);
  const Json& user = reply["Msgs"][0];
  if (!Succeeded(reply) || !user.IsObject()) return;
  CacheDataManager::instance().Cache(BingoContString::playerDetailPrefix + user["Gameid"].Text(), text,
                                     ConstDefine::Day, true);
  MessageManger::SendMessage(ProjectMessage::ReceivePlayerDetailMessage, reply);
}

void OnForcedOffline(const Json& push) {
  // With isLogin cleared, a later reconnect does not announce the player again.
  if (Succeeded(push)) PlayerData::i().isLogin = false;
}

Action<> StartPhase(GameResUpdateUICtrl::TipType phase) {
  return [phase] {
    // The screen is looked up when the event comes, as it may not exist yet at registration or may
    // be gone by then.
    if (GameResUpdateUICtrl::instance) GameResUpdateUICtrl::instance->RestTipType(phase);
  };
}

}  // namespace

void MessageReciver::Awake() {
  MessageManger& bus = MessageManger::instance();
  bus.AddEvent(ProjectMessage::StartExtractRes, StartPhase(GameResUpdateUICtrl::Extracting));
  bus.AddEvent(ProjectMessage::StartUpdateRes, StartPhase(GameResUpdateUICtrl::Downloading));
  bus.AddEvent(ProjectMessage::StartLaodAd, StartPhase(GameResUpdateUICtrl::Loading));
  bus.AddEvent(ProjectMessage::OnNetWorkConnect, AnnouncePlayerAgain);
  bus.AddEvent(ProjectMessage::OnNetWorkDisConnect, ScheduleReconnect);

  ListenToServer(BingoNetPrt::GetInivtReward, OnInviteReward, this);
  NetworkManager::instance().AddStringEvent(BingoNetPrt::GetPlayerDetail, OnPlayerDetail);
  ListenToServer(BingoNetPrt::ForceOfflinePlayer, OnForcedOffline);
}
