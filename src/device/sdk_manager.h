#pragma once

#include <map>
#include <string>

#include "core/singleton.h"
#include "platform/bridge.h"

/// The game's side of the bridge to the phone. Off Android each operation has a fallback or does nothing.
class SDKManager : public SingleObject<SDKManager> {
 public:
  /// Takes an answer's code (-1 when it has none) and data.
  using Handler = Action<int, const std::string&>;

  /// A tag has one handler; a new one replaces it.
  void AddEvent(const std::string& tag, Handler handler);
  void RemoveEvent(const std::string& tag) { _sdkEvents.erase(tag); }
  /// Takes an answer from the phone: {"tag": text, "code": int, "data": text}.
  void AndroidToGame(const std::string& json);

  /// The device identifier, which is the guest's account id and login secret. Where the phone's own code offers
  /// none (an iPhone, a computer), it is the one made at random for this installation.
  std::string GetMacAddr() const;
  void SendEmail(const std::string& to, const std::string& subject, const std::string& body) const;
  void QuitGame() const;
  /// The callback runs once the photo is in the file, and never when the player cancels.
  void TakePhoto(int kind, const std::string& fileName, Action<> callback);
  void CopyToClipBoard(const std::string& data) const;

  bool CloseActivity(const std::string& name) const;
  std::string GetSystemLanguage() const;
  void Vibrate(float duration) const { Call("Vibrator", {duration}); }
  bool IsInstallApp(const std::string& /*package*/) const { return false; }
  void GetDevicedAdId() const { Call("GetGoogleAdId"); }
  void ShareText(const std::string& title, const std::string& text) const { Call("ShareText", {title, text}); }
  void SharePic(const std::string& path, const std::string& title, const std::string& text) const;
  /// Asking for the instance is all the setting up there is.
  void Init() {}

 private:
  void Awake() override;
  /// Does nothing while the phone's class is not bound.
  Bridge::Value Call(const std::string& method, const Bridge::Arguments& arguments = {}) const;

  const Bridge::Class* sdkManager = nullptr;
  Action<> _onTakePhoto;
  std::map<std::string, Handler> _sdkEvents;
};
