// The phone's side of `SDKManager`, played with what a desktop has.

#include "engine/base/application.h"
#include "platform/bridge.h"
#include "platform/desktop.h"
#include "platform/installation.h"
#include "platform/photo_prompt.h"

namespace {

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
    Offer("GetMacaddr", Installation::Identifier);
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
