/*
 * Opens one dialog as either the settings or the room's menu, and connects its controls to the
 * stored account settings and the round's data. Awake wires the plain buttons and Start fills the
 * switches and the two rows of choices from what is stored, after which each change is written
 * back as it is made. The switch for the linked account is different: it logs the player out,
 * wipes the session's data and leads back to the start screen under a cover of clouds.
 */
#include "bingo/settings_dialog.h"

#include <fmt/format.h>

#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/cache_data.h"
#include "data/player_data.h"
#include "data/record_store.h"
#include "device/sdk_manager.h"
#include "engine/base/application.h"
#include "engine/base/preferences.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "lobby/lobby.h"
#include "net/network_manager.h"
#include "resources/sound_manager.h"
#include "resources/web_client.h"
#include "startup/start_screen.h"
#include "store/ads/ads_manager.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(BingoSetUICtrl);

namespace {

const Setting kSupportAddress{"supportEmail", "support@example.com"};

// An on/off setting: the key it is stored under, and the value that counts while nothing is
// stored, where 1 means on.
struct Option {
  std::string_view key;
  int fallback;
};

/// In the order of the template's switches. The one for the linked account follows them.
constexpr std::array<Option, 5> kOptions{{
    {SampleDataKey::canPlayEffectSoundkey, 1},
    {SampleDataKey::IsShowAutoSelectButton, BingoConfig::defaultShowAutoButton},
    {SampleDataKey::canPlayMusiceSoundkey, 1},
    {SampleDataKey::bingoCanNumberHitkey, BingoConfig::defaultIsHitCallNumber},
    {SampleDataKey::isCanNotification, 1},
}};

// Stores true as 1 and false as 0, the form that InitOprations compares against.
void SaveVale(std::string_view key, bool isOn) { AccountDataManager::SetInt(std::string(key), isOn); }

const char* DeviceModel() {
  // The names must stand in the order of the platform enum; a value beyond the last one makes at()
  // throw.
  return std::array{"Android", "iPhone", "Desktop", "Editor"}.at(static_cast<size_t>(Application::Get().platform));
}

void LogOut() {
  // This has to come before PlayerData is destroyed, since the login type is read from it.
  if (PlayerData::i().logintype == UserType::Linked) Preferences::DeleteKey(SampleDataKey::FaceBookLoginMessage);
  AccountDataManager::Close();
  GameDataBaseManger::instance().Close();
  PlayerData::Destroy();
  PlayerDeatilData::Destroy();
  CacheDataManager::instance().Clearn();
  WWWResouceMannager::instance().ClearLoadSprite();
  // Sent once the old account's stores are closed and its player data destroyed, so that listeners
  // are not told of the change while the old data is still in place.
  MessageManger::SendMessage(ProjectMessage::OnChangeAcount);
  NetworkManager::instance().SendStringMessage(BingoNetPrt::LoginOut, "");
}

// The steps are chained through callbacks: the start screen opens, the cloud effect runs, and only
// then do the login buttons appear. With withSocialLogin the linked login starts at once, as if
// its button had been clicked.
void ShowStartScreen(bool withSocialLogin) {
  UIManager::instance().CloseAll({UITypeDefine::TipManagerUI});
  const auto opened = [=](Ref<GameResUpdateUICtrl> start) {
    const auto offerLogin = [=] {
      start->ShowUIbyType(GameResUpdateUICtrl::LoginButtons);
      if (withSocialLogin) start->OnClickFBLogin();
    };
    TipUIManagerCtrl::instance().ShowCloudEffect(true, true, BindTo(start, offerLogin));
  };
  // Its pack is not in the manifest.
  UIManager::instance().OpenUI<GameResUpdateUICtrl>(UITypeDefine::GameResUpdateUI, opened, true);
}

}  // namespace

void BingoSetUICtrl::Show(int type, bool openBGMask) {
  // The face is chosen in the callback because it needs the opened dialog.
  UIManager::instance().OpenUI<BingoSetUICtrl>(UITypeDefine::GameSetUI,
                                               [=](Ref<BingoSetUICtrl> dialog) { dialog->ShowType(type, openBGMask); });
}

// A type that is neither Settings nor RoomMenu hides both groups. The switches, call speed and
// countdown sit beside these groups under "Content", so they are not affected by the type.
void BingoSetUICtrl::ShowType(int type, bool openBGMask) {
  Child("Content/Menu")->SetActive(type == RoomMenu);
  Child("Content/Setting")->SetActive(type == Settings);
  Child("Content/BackgroundMask")->SetActive(openBGMask);
}

void BingoSetUICtrl::Awake() {
  DismissOn("Content/Close");
  // The buttons of both faces are wired here, whichever face ShowType then shows.
  OnClick("Content/Menu/ReturnLoabby", OnclickReturnLoaby);
  OnClick("Content/Setting/Exit", OnClickExit);
  OnClick("Content/Setting/Spport", OnClickSpport);
  PopIn();
}

void BingoSetUICtrl::Start() {
  InitOprations();
  InitCallSpeed();
  InitCountDown();
}

void BingoSetUICtrl::InitOprations() {
  const Ref<Object> switches = Child("Content/Opretions");
  for (int i = 0; i < std::ssize(kOptions); ++i) {
    const bool on = AccountDataManager::GetInt(std::string(kOptions[i].key), kOptions[i].fallback) == 1;
    // Writing the value straight back leaves an explicit 0 or 1 under each key, so the fallbacks
    // matter only until the dialog is first opened. A stored value other than 1 counts as off and
    // becomes 0.
    SaveVale(kOptions[i].key, on);
    const Ref<Toggle> toggle = switches->ChildAt(i)->Get<Toggle>();
    toggle->SetIsOn(on, false);
    // Added after the initial state is set, so that filling in the switch cannot reach the handler
    // as a player's change.
    toggle->onValueChanged += [i](bool isOn) { OnOpretionsSelect(i, isOn); };
  }
  // The account switch is found as the last child, while the options take children 0 to 4. A new
  // option therefore needs its switch directly after those of the others and before this one.
  const Ref<Toggle> account = switches->Children().back()->Get<Toggle>();
  account->SetIsOn(PlayerData::i().logintype == UserType::Linked, false);
  account->onValueChanged += Bind(&BingoSetUICtrl::OnClickFacebookToggle);
}

void BingoSetUICtrl::OnOpretionsSelect(int index, bool isOn) {
  const std::string_view key = kOptions.at(index).key;
  // Stored before anything is announced, so a listener that reads the setting gets the new value.
  // Two options also take effect at once below; the rest are only stored here.
  SaveVale(key, isOn);
  if (key == SampleDataKey::IsShowAutoSelectButton) {
    MessageManger::SendMessage(ProjectMessage::IshowAutoSelectButton, isOn);
  } else if (key == SampleDataKey::canPlayMusiceSoundkey) {
    SoundManager::instance().PlayEffectSound(BingoContString::sf_background, true, !isOn);
  }
}

void BingoSetUICtrl::InitCallSpeed() {
  const Ref<Object> buttons = Child("Content/CallSpeed/Buttons");
  // Labels count from 1 but levels from 0: the button labelled "3" stores level 2.
  for (int i = 0; i < buttons->ChildCount(); ++i) buttons->ChildAt(i)->Get<Text>("#0")->text = std::to_string(i + 1);
  InitChoice(buttons, BingoDataMannager::systemyCallNumberSpeedLevel(),
             BingoDataMannager::SetSystemyCallNumberSpeedLevel);
}

void BingoSetUICtrl::InitCountDown() {
  const Ref<Object> buttons = Child("Content/CountDown/Buttons");
  for (int i = 0; i < buttons->ChildCount(); ++i) {
    // The label shows seconds, while the value stored is the button's position in countdownTimes.
    // That list needs an entry for every button.
    buttons->ChildAt(i)->Get<Text>("#0")->text = fmt::format("{}s", BingoDataMannager::countdownTimes.at(i));
  }
  InitChoice(buttons, BingoDataMannager::countdownTimesLevel(), BingoDataMannager::SetCountdownTimesLevel);
}

void BingoSetUICtrl::InitChoice(const Ref<Object>& buttons, int chosen, Action<int> store) {
  ShowButtons(buttons, chosen);
  for (int i = 0; i < buttons->ChildCount(); ++i) {
    // Captures copies of the row, the position and the store function, since the parameters are
    // gone by the time of a click.
    buttons->ChildAt(i)->Get<Button>()->onClick += [=] {
      ShowButtons(buttons, i);
      store(i);
    };
  }
}

void BingoSetUICtrl::ShowButtons(const Ref<Object>& buttons, int index) {
  // Every button is set anew, so the earlier choice need not be remembered. An index that no
  // button has leaves the whole row unmarked.
  for (int i = 0; i < buttons->ChildCount(); ++i) {
    buttons->ChildAt(i)->Get<Image>()->color = i == index ? kWhite : Color{0};
    buttons->ChildAt(i)->ChildAt(0)->SetActive(i == index);
  }
}

void BingoSetUICtrl::OnClickExit() { UIManager::instance().OpenUI(UITypeDefine::QuitUI); }

void BingoSetUICtrl::OnClickSpport() {
  const std::string subject = fmt::format("Feedback From {} {} [{}]  {}", AppConst::AppName,
                                          ToString(AppConst::Channel), DeviceModel(), AppConst::AppVersion);
  // The address is looked up at each click, so an override given for the run is used.
  SDKManager::instance().SendEmail(kSupportAddress.Value(), subject, "");
}

void BingoSetUICtrl::OnclickReturnLoaby() {
  UIManager::instance().Close(UITypeDefine::GameMain);
  UIManager::instance().Close(UITypeDefine::GameSetUI);
  // The lobby waits for the advertisement's callback, which captures nothing because this dialog
  // has been closed by then. It is opened only if no lobby exists already.
  AdsSuperManager::instance().ShowInterAd([] {
    if (!DatingUICtrl::instance) GameTypeMannager::instance().OpenDating();
  });
}

void BingoSetUICtrl::OnClickFacebookToggle(bool ison) {
  // Blocks the dialog during the cloud effect, so that a second turn of the switch cannot log out
  // again.
  object()->GetOrAdd<CanvasGroup>()->interactable = false;
  // A round that went on behind the clouds would pay into stores that are closed.
  UIManager::instance().Close(UITypeDefine::GameMain);
  LogOut();
  // Only the switch's new state is carried on, as the dialog itself is among the screens about to
  // be closed. Turned on, it leads straight into the linked login; turned off, it stops at the
  // login buttons.
  TipUIManagerCtrl::instance().ShowCloudEffect(false, false, [ison] { ShowStartScreen(ison); });
}
