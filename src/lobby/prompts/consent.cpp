/*
 * Keeps the consent as a number in the device's preferences, and puts up the prompt only while
 * that number is not 1. `Show` hands the callback to the loaded screen, and `Accept` passes it on
 * to the closing.
 */
#include "lobby/prompts/consent.h"

#include "device/legal_pages.h"
#include "device/sdk_manager.h"
#include "engine/assets/built_in.h"
#include "engine/base/preferences.h"
#include "engine/scene/schema.h"

REGISTER_COMPONENT(WelcomeUICtrl);

namespace {
constexpr char kConsentKey[] = "isAcceptPrivateKey";
}

bool WelcomeUICtrl::isAcceptPrivate() { return Preferences::GetInt(kConsentKey) == 1; }

void WelcomeUICtrl::SetIsAcceptPrivate(bool accepted) { Preferences::SetInt(kConsentKey, accepted); }

void WelcomeUICtrl::Show(const Ref<Object>& tfParent, Action<bool> callback) {
  if (isAcceptPrivate()) return callback(true);
  const Ref<Object> screen = BuiltIn::Load<Object>(resPath);
  screen->SetParent(tfParent);
  screen->Get<WelcomeUICtrl>()->_onfinish = std::move(callback);
}

void WelcomeUICtrl::Start() {
  OnClick("Content/Accept", Bind(&WelcomeUICtrl::Accept));
  OnClick("Content/Terms", LegalPages::OpenTerms);
  OnClick("Content/privacy", LegalPages::OpenPrivacyPolicy);
  // Closing quits the game instead of dismissing the prompt, so the callback is not told of a
  // refusal.
  OnClick("Content/Close", [] { SDKManager::instance().QuitGame(); });
  PopIn();
}

void WelcomeUICtrl::Accept() {
  Dismiss([finish = _onfinish] { finish(true); });
  SetIsAcceptPrivate(true);
}
