/*
 * Carries the player from the first progress message to the open lobby. Messages about extraction,
 * update and loading all end in `UpdateProgress`, and the one saying that the resources are ready
 * starts the login and the version check side by side. `DoStartGame` then runs the loading bar
 * while the lobby is being opened. The bar reports through the message bus, back to this same
 * screen: its last message starts `CloseUI`, which waits for the lobby before it lets the screen
 * go.
 */
#include "startup/start_screen.h"

#include <fmt/core.h>

#include "core/app_const.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "device/legal_pages.h"
#include "device/sdk_manager.h"
#include "engine/base/application.h"
#include "engine/base/clock.h"
#include "engine/base/console.h"
#include "engine/base/preferences.h"
#include "engine/base/saved_files.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "lobby/lobby.h"
#include "net/replies.h"
#include "resources/web_client.h"
#include "startup/new_version_prompt.h"
#include "store/ads/ads_manager.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(GameResUpdateUICtrl);

namespace {

// On a phone the bar sets out to take `loadGameMaxWaitTime`, and after a random while finishes in a sprint.
constexpr float loadGameMaxWaitTime = 15;
constexpr float kEarliestSprint = 2;
constexpr float kLatestSprint = 5;
constexpr float kSprintTime = 1;
constexpr float kLobbyDelay = 0.5f;
constexpr float kFullBarPause = 1;
constexpr char kDamagedFilesNotice[] =
    "Some of the game's files were damaged. The game will close now and repair them when you open it again.";

}  // namespace

void GameResUpdateUICtrl::Awake() {
  instance = this;
  _progressPart = Child("Content/Progress");
  _loginButtons = Child("Content/LoginButton");
  _loginButtons->Get<Button>("FBLogin")->onClick += Bind(&GameResUpdateUICtrl::OnClickFBLogin);
  _loginButtons->Get<Button>("GustLogin")->onClick += Bind(&GameResUpdateUICtrl::OnClickGustLogin);
  Get<Button>("Content/Privacy Policy")->onClick += LegalPages::OpenPrivacyPolicy;
  Get<Button>("Content/Term")->onClick += LegalPages::OpenTerms;

  using namespace ProjectMessage;
  MessageManger& bus = MessageManger::instance();
  // The three events share one handler, and none of them changes the caption. That follows
  // `tipType`, so a new phase has to be announced with `RestTipType`.
  for (const auto event : {ExtractResIng, UpdateResIng, LoadAding}) {
    bus.AddEvent(event, Bind(&GameResUpdateUICtrl::ShowProgress));
  }
  bus.AddEvent(EndLoadAd, Bind([this] { StartRoutine(CloseUI()); }));
  bus.AddEvent(InitGameResFinish, Bind(&GameResUpdateUICtrl::DoResInitFinish));
  bus.AddEvent(OnNetWorkConnectError, Bind([this] { m_ConnectFailed = true; }));

  LoginReplies::instance();  // Listening before anything is sent.
}

void GameResUpdateUICtrl::RestTipType(int type) {
  tipType = type;
  // The type is set first, because the caption is looked up while the bar is redrawn.
  UpdateProgress(0);
}

void GameResUpdateUICtrl::ShowProgress(float value) {
  // Progress can arrive in every frame, while `ShowUIbyType` writes a log line and reads the
  // preferences, so it is called only when the bar is not showing yet.
  if (uiShowType != ProgressBar) ShowUIbyType(ProgressBar);
  UpdateProgress(value);
}

// Values outside 0 to 1 are clamped. The percentage is cut off, not rounded: 0.567 shows as 56%,
// and 100% appears only when the bar is full.
void GameResUpdateUICtrl::UpdateProgress(float value) {
  value = Clamp01(value);
  const std::string percent = fmt::format("{}%", static_cast<int>(value * 100));
  _progressPart->Get<Slider>("Progress")->SetValue(value);
  // The pattern is chosen while the game runs, so it cannot be checked at compile time and needs
  // `fmt::runtime`. An unknown type gives an empty pattern, and so an empty caption.
  _progressPart->Get<Text>("ProgressText/Text")->text = fmt::format(fmt::runtime(GetTipString(tipType)), percent);
}

// Types count from 1 and the array from 0, so `Downloading`, which is 2, takes element 1. A type
// outside 1 to 3 gives an empty text.
std::string GameResUpdateUICtrl::GetTipString(int type) {
  constexpr const char* tipstrings[] = {"Extract resource {0}", "Download resource {0}", "Loading Game {0}"};
  return type >= Extracting && type <= Loading ? tipstrings[type - Extracting] : "";
}

void GameResUpdateUICtrl::ShowUIbyType(int type) {
  Util::Log(fmt::format("GameResUpdateUICtrl ShowUIbyType :{}", type));
  uiShowType = type;
  _loginButtons->SetActive(type == LoginButtons);
  _progressPart->SetActive(type == ProgressBar);
  // With an id stored under this key, the guest button is hidden and the other one moves to x 0.
  // This happens for either part, so the buttons are right whenever they are shown.
  if (Preferences::GetString(SampleDataKey::GustPlayerFaceBookId).empty()) return;
  _loginButtons->Child("GustLogin")->SetActive(false);
  _loginButtons->Child("FBLogin")->anchoredPosition.x = 0;
}

void GameResUpdateUICtrl::DoResInitFinish() {
  StartRoutine(LogInOnceLinkIsKnown());
  CheckVesion();
}

void GameResUpdateUICtrl::CheckVesion(Action<> callback) {
  WWWResouceMannager::instance().CheckVersion([callback](const std::string& latest) {
    Util::LogWarning(latest.empty() ? "check version is error" : "now version:" + latest);
    const std::vector<int> own = CommonTools::VesrionCode(AppConst::AppVersion);
    // An empty list means that the app's own version gave no numbers. It is tested first, so that
    // `front` below is not called on it, and the game carries on as if there were no update.
    if (own.empty() || !CommonTools::NeedUpdate(AppConst::AppVersion, latest)) return callback();
    // Only the leading number decides: going from 1.9 to 2.0 is forced, going from 1.2 to 1.3 is
    // not.
    const bool forced = own.front() < CommonTools::VesrionCode(latest).front();
    const auto openStore = [] { Application::Get().openUrl(PlayerGlobalData::appMarketUrl()); };
    NewVersionApkTipUICtrl::Show(forced, openStore, callback);
  });
}

void GameResUpdateUICtrl::DoStartGame() {
  // Saving and taking down the wait notice come before the check below, so a repeated call still
  // does both.
  PlayerData::Save();
  TipUIManagerCtrl::instance().ShowWait(false);
  // If saving has stopped, the second half is not evaluated, and the game is not marked as
  // started.
  if (SavedFiles::Stopped() || std::exchange(m_GameStarted, true)) return;  // The player is told why it stops.
  StartRoutine(DoShowLoadAding());
  // Built a few frames ahead, the lobby is only woken in the frame that opens it.
  After(kLobbyDelay / 2, [] { UIManager::instance().Prepare(UITypeDefine::Dating); });
  // The preparation is due after 0.25 s and the opening after 0.5 s, both counted from this call,
  // while the bar is already running.
  After(kLobbyDelay, [this] {
    // Lets `CloseUI` tell a lobby that nobody has asked for yet from one that was asked for and
    // did not load.
    m_LobbyAsked = true;
    UIManager::instance().OpenUI(UITypeDefine::Dating, Bind([this](Ref<Object> lobby) {
                                   m_Lobby = lobby;
                                   lobby->Get<DatingUICtrl>()->autoDaStart = false;
                                   // Put first among its siblings, the lobby lies behind this
                                   // screen until that closes.
                                   lobby->SetSiblingIndex(0);
                                 }));
  });
}

// Moves the bar by the clock, one message a frame. Off the phone the whole run takes 1 s, so the
// sprint, which needs more than 2 s, does not occur there.
Routine GameResUpdateUICtrl::DoShowLoadAding() {
  MessageManger::SendMessage(ProjectMessage::StartLaodAd);
  double duration = Application::Get().IsPhone() ? loadGameMaxWaitTime : kSprintTime;
  double start = Clock::Time();
  for (bool sprinting = false; Clock::Time() - start <= duration;) {
    const double elapsed = Clock::Time() - start;
    const double progress = elapsed / duration;
    // The limit is drawn anew in each frame, so the sprint may begin at any moment after 2 s and
    // is certain once 5 s have passed.
    if (!sprinting && elapsed > Random::Range(kEarliestSprint, kLatestSprint)) {
      sprinting = true;
      // Duration and start are both moved, so that the bar goes on from where it stands and needs
      // `kSprintTime` for the rest. After 3 of 15 s progress is 0.2: the duration becomes 1 / 0.8
      // = 1.25 s and the start 0.25 s ago, which leaves exactly 1 s.
      duration = kSprintTime / (1 - progress);
      start = Clock::Time() - progress * duration;
    }
    MessageManger::SendMessage(ProjectMessage::LoadAding, static_cast<float>(progress));
    co_await NextFrame();
  }
  MessageManger::SendMessage(ProjectMessage::EndLoadAd);
}

Routine GameResUpdateUICtrl::CloseUI() {
  // The last frame of the loop can end short of the full length, so the bar is filled here.
  UpdateProgress(1);
  co_await Seconds(kFullBarPause);
  while (!m_Lobby) {  // Closing sooner would leave the player with no screen at all.
    // Asked for, no longer loading and still not here: the lobby has failed to load, and waiting
    // on would never end.
    if (m_LobbyAsked && !UIManager::instance().IsLoading(UITypeDefine::Dating)) co_return TellFilesAreDamaged();
    co_await NextFrame();
  }
  // The first action closes this screen, so the second captures nothing of it and only sends a
  // message.
  AdsSuperManager::instance().ShowInterAd(
      [] { UIManager::instance().Close(UITypeDefine::GameResUpdateUI, true, true); },
      [] { MessageManger::SendMessage(ProjectMessage::LoadingUIClose); });
}

void GameResUpdateUICtrl::TellFilesAreDamaged() {
  // Printed even with logging off, like every other reason why the game cannot get past this screen.
  Console::Print(LogType::Error, "the lobby cannot be loaded");
  Preferences::DeleteKey(SampleDataKey::localExtraResVession);  // The next start extracts every pack again.
  TipUIManagerCtrl::instance().ShowErrorTip(kDamagedFilesNotice, [] { SDKManager::instance().QuitGame(); });
}
