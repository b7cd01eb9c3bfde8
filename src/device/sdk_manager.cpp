#include "device/sdk_manager.h"

#include "core/json.h"
#include "core/util.h"
#include "engine/base/application.h"
#include "platform/desktop.h"
#include "platform/installation.h"

namespace {

constexpr int kPhotoReady = 1;

bool RunsOn(Platform platform) { return Application::Get().platform == platform; }

}  // namespace

void SDKManager::Awake() {
  Bridge::onAnswer() += Bind(&SDKManager::AndroidToGame);
  AddEvent("takephoto", Bind([this](int code, const std::string&) {
             if (code == kPhotoReady) _onTakePhoto();
           }));
  sdkManager = Bridge::Class::Find("com.ovrelt.ovreltwick.SDKManager");
  if (sdkManager) Util::LogWarning("Android java class is init finish");
  Call("SetStrictMode");
}

Bridge::Value SDKManager::Call(const std::string& method, const Bridge::Arguments& arguments) const {
  return sdkManager ? sdkManager->Call(method, arguments) : Bridge::Value{};
}

void SDKManager::AddEvent(const std::string& tag, Handler handler) {
  if (handler) _sdkEvents[tag] = std::move(handler);
}

void SDKManager::AndroidToGame(const std::string& json) {
  Util::LogWarning(json);
  const Json answer = JsonExtensions::DecodeJson(json);
  const auto handler = _sdkEvents.find(answer["tag"].Text());
  if (handler != _sdkEvents.end()) handler->second(JsonExtensions::GetInt(answer, "code"), answer["data"].Text());
}

// The id is also the guest's login secret, so it never comes from the hardware: a network card's address is known to
// others, and is the same for every data folder on the machine.
std::string SDKManager::GetMacAddr() const {
  const std::string offered = sdkManager ? std::get<std::string>(Call("GetMacaddr")) : "";
  // An empty id would be the account of every such player, and names the folder that holds all the others' data.
  return offered.empty() ? Installation::Identifier() : offered;
}

void SDKManager::SendEmail(const std::string& to, const std::string& subject, const std::string& body) const {
  if (RunsOn(Platform::IPhone)) {
    Desktop::ComposeMail(to, subject, body);
  } else if (sdkManager) {
    Util::Log("call send Email for android");
    Call("SendEmail", {to, subject, body});
  } else if (RunsOn(Platform::Android)) {
    Util::LogWarning("android email class dont init");
  }
}

// The preferences need no saving here: each change is written when it is made.
void SDKManager::QuitGame() const {
  if (sdkManager) {
    Call("QuitGame");
  } else {
    Application::Get().quitRequested = true;
  }
}

void SDKManager::TakePhoto(int kind, const std::string& fileName, Action<> callback) {
  if (!sdkManager) return;
  _onTakePhoto = std::move(callback);
  Call("TakePhoto", {kind, fileName});
}

void SDKManager::CopyToClipBoard(const std::string& data) const {
  if (RunsOn(Platform::Editor)) Application::Get().setClipboard(data);
  Call("CopyToClipBoard", {data});
}

bool SDKManager::CloseActivity(const std::string& name) const {
  return !sdkManager || std::get<bool>(Call("CloseActivity", {name}));
}

std::string SDKManager::GetSystemLanguage() const {
  return sdkManager ? std::get<std::string>(Call("GetSystemyLanguage")) : Desktop::Language();
}

void SDKManager::SharePic(const std::string& path, const std::string& title, const std::string& text) const {
  Call("SharePic", {path, title, text});
}
