// The phone's side of `SDKManager`, played with what a desktop has.

#include <fmt/core.h>

#include <random>

#include "engine/base/application.h"
#include "engine/base/parse.h"
#include "engine/base/saved_files.h"
#include "platform/bridge.h"
#include "platform/desktop.h"
#include "platform/photo_prompt.h"

namespace {

/// Made once and kept in the data folder, so that two folders are two players. It is the guest's login secret, and so
/// does not come from the game's seeded generator.
std::string DeviceIdentifier() {
  const std::filesystem::path file = Application::Get().persistentDataPath / "lumenfold-device-id";
  std::string identifier(Trimmed(SavedFiles::Read(file).value_or("")));
  if (identifier.empty()) {
    std::random_device entropy;
    identifier = fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
    SavedFiles::Replace(file, identifier);
  }
  return identifier;
}

void Quit() { Application::Get().quitRequested = true; }
void CopyToClipboard(const std::string& text) { Application::Get().setClipboard(text); }
void TakePhoto(int /*kind*/, const std::string& file) { PhotoPrompt::Show(file); }
void ShareText(const std::string& title, const std::string& text) { Desktop::ComposeMail("", title, text); }

void SharePicture(const std::string& picture, const std::string& title, const std::string& text) {
  ShareText(title, text + "\n" + picture);
}

/// For what a desktop has nothing like: a vibrator, an advertising id, a strict mode.
void Nothing() {}
/// There are no other activities to close.
bool CloseActivity() { return false; }

struct Phone : Bridge::Class {
  Phone() : Class("com.ovrelt.ovreltwick.SDKManager") {
    Offer("GetMacaddr", DeviceIdentifier);
    Offer("QuitGame", Quit);
    Offer("SendEmail", Desktop::ComposeMail);
    Offer("GetSystemyLanguage", Desktop::Language);
    Offer("CopyToClipBoard", CopyToClipboard);
    Offer("TakePhoto", TakePhoto);
    Offer("ShareText", ShareText);
    Offer("SharePic", SharePicture);
    Offer("CloseActivity", CloseActivity);
    for (const char* method : {"SetStrictMode", "Vibrator", "GetGoogleAdId"}) Offer(method, Nothing);
  }
};

const Phone kPhone;

}  // namespace
