// How the start screen lets the player in. Every path opens the player's stores before it asks the server, and ends
// in `DoStartGame` or on the login buttons, whatever the server does.

#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/util.h"
#include "data/account_data.h"
#include "data/json_field.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "device/sdk_manager.h"
#include "engine/base/application.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "engine/base/saved_files.h"
#include "engine/draw/texture.h"
#include "net/network_manager.h"
#include "net/replies.h"
#include "resources/web_client.h"
#include "startup/player_stores.h"
#include "startup/start_screen.h"
#include "ui/overlay.h"

namespace {

constexpr float kLongestConnectWait = 2;
constexpr float kLongestReplyWait = 10;
constexpr char kLoginSuccessKey[] = "loginsuccesstag";

/// Whether the guest's data is still to be moved to a linked account, which happens once on a device.
enum GuestDataState { NothingToMove = 0, MoveNeeded = 1, MoveDone = 3 };

std::string DeviceId() { return SDKManager::instance().GetMacAddr(); }

std::string HeadPicFile(const std::string& userId) {
  return ProjectContString::GetHeadPicDirByUse(userId) + ProjectContString::headPicTempImageName;
}

/// -1 when it is missing or no number.
int NumberIn(const Json& reply, std::string_view key) {
  int number = -1;
  ReadJsonField(reply, key, number);
  return number;
}

const char* PlatformName() {
  constexpr const char* kNames[] = {"Android", "IPhone", "Desktop", "Editor"};
  return kNames[static_cast<int>(Application::Get().platform)];
}

void SendRegisterMessage(int userType, const std::string& uniqueId, const std::string& email) {
  const PlayerData& player = PlayerData::i();
  const Json body{{"UniqueId", uniqueId},
                  {"GustUniqueId", DeviceId()},
                  {"Name", player.name.empty() ? PlayerGlobalData::GetPlayerName() : player.name},
                  {"HeadPic", player.heapicPath},
                  {"Email", email},
                  {"Platform", PlatformName()},
                  {"GameName", AppConst::AppName},
                  {"Channel", ToString(AppConst::Channel)},
                  {"UserType", userType}};
  SendToServer(BingoNetPrt::Register, body);
}

void SendLogin(const std::string& uniqueId, const std::string& gameId) {
  SendToServer(BingoNetPrt::Login, {{"UniqueId", uniqueId}, {"GameId", gameId}});
}

void SaveLogin() {
  const Json login{{"Uniqueid", PlayerData::i().uniqueId}, {"Gameid", PlayerData::i().gameId}};
  Preferences::SetString(SampleDataKey::FaceBookLoginMessage, login.Dump());
}

void NoteGuestAccount(const std::string& gameId) {
  if (Preferences::GetInt(SampleDataKey::IsCopyGustDatatoFaceBooked) == NothingToMove) {
    Preferences::SetInt(SampleDataKey::IsCopyGustDatatoFaceBooked, MoveNeeded);
  }
  Preferences::SetString(SampleDataKey::GustLoginGameId, gameId);
}

void DoDataCopy(const std::string& uniqueId, const std::string& gameId) {
  if (Preferences::GetInt(SampleDataKey::IsCopyGustDatatoFaceBooked) == MoveNeeded) {
    PlayerStores::Move(DeviceId(), uniqueId);
    // The next start must find the data under its new id, even if the login that follows fails.
    PlayerData::i().uniqueId = uniqueId;
    PlayerData::i().gameId = gameId;
    PlayerData::Save();
    SaveLogin();
  }
  Preferences::SetInt(SampleDataKey::IsCopyGustDatatoFaceBooked, MoveDone);
}

void InitUserData(const Json& user, const Json& detail) {
  PlayerData::i().isLogin = true;
  PlayerDataManager& sync = PlayerDataManager::instance();
  sync.SyncS2C_UserData(user);
  sync.UpdateLikeCount(detail);
  sync.SyncByVersion(user, detail);
  SaveLogin();
}

}  // namespace

// The resources can be ready within a frame, long before any real network has answered the connect.
Routine GameResUpdateUICtrl::LogInOnceLinkIsKnown() {
  const double giveUp = Clock::RealTime() + kLongestConnectWait;
  while (Util::NetAvailable() && !NetworkManager::sconnected() && !m_ConnectFailed && Clock::RealTime() < giveUp) {
    co_await NextFrame();
  }
  const Json saved = JsonExtensions::DecodeJson(Preferences::GetString(SampleDataKey::FaceBookLoginMessage));
  if (SavedFiles::Stopped()) co_return;
  if (PlayerStores::CanHold(saved["Uniqueid"].Text())) {
    DoAutoLogin(saved);
  } else {
    OnClickGustLogin();
  }
}

void GameResUpdateUICtrl::AwaitServer(const std::string& tip, Action<> onTimeOut) {
  LoginReplies::instance().registeredAgain = false;
  TipUIManagerCtrl::instance().ShowWait(true, tip, std::move(onTimeOut), kLongestReplyWait);
}

void GameResUpdateUICtrl::DoAutoLogin(const Json& savedLogin) {
  Util::Log("start do auto Login");
  PlayerStores::Open(savedLogin["Uniqueid"].Text());
  if (SavedFiles::Stopped()) return;
  if (!NetworkManager::sconnected()) return DoStartGame();
  AwaitServer("logining...", Bind([this] { ShowUIbyType(LoginButtons); }));
  SendLogin(savedLogin["Uniqueid"].Text(), savedLogin["Gameid"].Text());
}

void GameResUpdateUICtrl::OnClickGustLogin() {
  if (m_GameStarted) return;
  PlayerStores::Open(DeviceId());
  if (SavedFiles::Stopped()) return;
  PlayerData& player = PlayerData::i();
  if (!NetworkManager::sconnected()) {
    if (player.gameId.empty()) {
      player.logintype = Guest;
      NoteGuestAccount("");
      PlayerGlobalData::GetPlayerName();  // Makes up a name now, since no registration will.
    }
    return DoStartGame();
  }

  AwaitServer("logging...", Bind(&GameResUpdateUICtrl::DoStartGame));
  if (!player.gameId.empty()) return SendLogin(player.uniqueId, player.gameId);
  PlayerGlobalData::SetPlayerUseHeadPicIndex(std::to_string(Random::Range(1, BingoConfig::localHeadpicCount + 1)));
  SendRegister(Guest, DeviceId(), "");
}

void GameResUpdateUICtrl::SendRegister(int userType, const std::string& uniqueId, const std::string& email) {
  LoginReplies::instance().awaitingRegister = true;
  SendRegisterMessage(userType, uniqueId, email);
}

void GameResUpdateUICtrl::OnReceiveReisterMessage(const Json& reply) {
  if (!std::exchange(LoginReplies::instance().awaitingRegister, false))
    return;  // Never asked for, or answered already.
  const int code = NumberIn(reply, "Code");
  const std::string uniqueId = reply["UniqueId"].Text();
  const std::string gameId = reply["GameId"].Text();
  const bool accepted = code == NetworkCode::SuccessCode || code == NetworkCode::NotFindUserCode;
  // Once the game has started, a late reply may still log the player in, but not change who is playing.
  if (GameStarted() && (!accepted || uniqueId != AccountDataManager::nowUserId())) return;
  if (!accepted || !PlayerStores::CanHold(uniqueId)) return StartGame();

  const int userType = NumberIn(reply, "UserType");
  const bool newlyLinked = code == NetworkCode::SuccessCode && userType == Linked;
  if (newlyLinked) DoDataCopy(uniqueId, gameId);
  if (userType == Guest) NoteGuestAccount(gameId);
  SendLogin(uniqueId, gameId);
  if (const auto photo = newlyLinked ? Texture::ReadFile(HeadPicFile(uniqueId)) : std::nullopt) {
    WWWResouceMannager::instance().UpLoadFile(ProjectContString::cmd_UpLoadHeadPic, gameId, *photo);
  }
}

void GameResUpdateUICtrl::OnReciveLoginMessage(const Json& reply) {
  if (!AccountDataManager::isInit()) return;  // Never asked for.
  const int code = NumberIn(reply, "Code");
  const Json& user = reply["Msgs"][0];
  const std::string uniqueId = user["Uniqueid"].Text();
  // Once the game has started, a late reply may still log the player in, but not change who is playing.
  if (GameStarted() && uniqueId != AccountDataManager::nowUserId()) return;

  if (code == NetworkCode::SuccessCode && PlayerStores::CanHold(uniqueId)) {
    PlayerStores::Open(uniqueId);
    // What the server has must not be replaced by a fresh record in place of one that could not be read.
    if (SavedFiles::Stopped()) return;
    InitUserData(user, reply["Msgs"][1]);
  } else if (code == NetworkCode::NotFindUserCode && !std::exchange(LoginReplies::instance().registeredAgain, true)) {
    return SendRegister(PlayerData::i().logintype, PlayerData::i().uniqueId, PlayerData::i().eamil);
  }
  StartGame();
}

bool GameResUpdateUICtrl::GameStarted() { return !instance || instance->m_GameStarted; }

void GameResUpdateUICtrl::StartGame() {
  if (instance) return instance->DoStartGame();
  PlayerData::Save();
}

void LoginReplies::Awake() {
  ListenToServer(BingoNetPrt::Register, GameResUpdateUICtrl::OnReceiveReisterMessage, this);
  ListenToServer(BingoNetPrt::Login, GameResUpdateUICtrl::OnReciveLoginMessage, this);
}

void GameResUpdateUICtrl::GusitLoginInitAcountData() {
  const std::string linkedId = Preferences::GetString(SampleDataKey::GustPlayerFaceBookId);
  PlayerStores::Open(linkedId.empty() ? DeviceId() : linkedId);
}

void GameResUpdateUICtrl::SetPlayerHeadpicToFaceBookHeadPic(const TextureRef& picture, const std::string& userId) {
  Files::Replace(HeadPicFile(userId), picture->EncodeJpeg());
}

bool GameResUpdateUICtrl::loginSuccessTag() { return Preferences::GetInt(kLoginSuccessKey) == 1; }
void GameResUpdateUICtrl::SetLoginSuccessTag(bool success) { Preferences::SetInt(kLoginSuccessKey, success ? 1 : 0); }
