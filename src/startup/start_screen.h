#pragma once

#include <string>

#include "core/json.h"
#include "core/singleton.h"
#include "engine/draw/texture.h"
#include "engine/scene/component.h"

/// The first screen. It shows the progress of extraction, update and loading on one bar, logs the player in or starts
/// offline (login.cpp), checks the app's version, opens the lobby behind itself and closes.
class GameResUpdateUICtrl : public Component {
 public:
  /// What the bar stands for.
  enum TipType { Extracting = 1, Downloading = 2, Loading = 3 };
  enum ShowType { LoginButtons = 1, ProgressBar = 2 };

  /// The start screen created last; false once it has closed.
  static inline Ref<GameResUpdateUICtrl> instance;

  /// Starts a phase, at 0%.
  void RestTipType(int type);
  void UpdateProgress(float value);
  /// The phase's text, with "{0}" for the percentage.
  static std::string GetTipString(int type);
  void ShowUIbyType(int type);

  /// Logs in with the saved login, or else as the guest, and checks the version meanwhile.
  void DoResInitFinish();
  void DoAutoLogin(const Json& savedLogin);
  void OnClickGustLogin();
  /// No social network is connected to the game, so there is nothing to log in to, and no one to ask about the player.
  void OnClickFBLogin() {}
  void GetUserInfo() {}
  /// Runs the loading bar and opens the lobby, with whichever stores are open. Only the first call counts.
  void DoStartGame();
  /// Offers the server's version if it is newer. `callback` runs when there is none, or the player declines.
  static void CheckVesion(Action<> callback = {});

  /// Opens the stores of the linked account, or else of the guest.
  static void GusitLoginInitAcountData();
  static void SetPlayerHeadpicToFaceBookHeadPic(const TextureRef& picture, const std::string& userId);
  static bool loginSuccessTag();
  static void SetLoginSuccessTag(bool success);

 private:
  void Awake() override;
  void ShowProgress(float value);
  Routine DoShowLoadAding();
  Routine CloseUI();
  /// When the lobby cannot be loaded, the player is told so, and can only quit.
  void TellFilesAreDamaged();

  Routine LogInOnceLinkIsKnown();
  void AwaitServer(const std::string& tip, Action<> onTimeOut);
  /// Notes that its reply is awaited, for however long it takes.
  static void SendRegister(int userType, const std::string& uniqueId, const std::string& email);

  // The replies, taken by `LoginReplies` whether or not a start screen is still open.
  friend class LoginReplies;
  static void OnReceiveReisterMessage(const Json& reply);
  static void OnReciveLoginMessage(const Json& reply);
  /// Whether the lobby is on its way, or there is no start screen any more to wait for it.
  static bool GameStarted();
  /// `DoStartGame` on the start screen, if it is still open; after it, what a late reply changed is saved.
  static void StartGame();

  Ref<Object> _progressPart;
  Ref<Object> _loginButtons;
  Ref<Object> m_Lobby;
  int tipType = Extracting;
  int uiShowType = 0;
  bool m_ConnectFailed = false;
  bool m_GameStarted = false;
  bool m_LobbyAsked = false;
};

/// Takes the server's replies to Login and Register for the whole run, for whichever start screen asked: a reply
/// that comes after the screen has closed still logs the player in, unless it would change who is playing.
class LoginReplies : public SingleObject<LoginReplies> {
 public:
  /// While a Register is unanswered. Each takes one reply.
  bool awaitingRegister = false;
  /// Whether a player whom the server did not know has registered again since the last wait began.
  bool registeredAgain = false;

 private:
  void Awake() override;
};
