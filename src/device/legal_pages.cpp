#include "device/legal_pages.h"

#include "core/app_const.h"
#include "engine/base/application.h"

namespace {
const Setting kLegalSite{"legalSite", "https://www.example.com/"};
}

void LegalPages::OpenTerms() { Application::Get().openUrl(kLegalSite.Value() + "terms.html"); }

void LegalPages::OpenPrivacyPolicy() { Application::Get().openUrl(kLegalSite.Value() + "policy.html"); }
