#pragma once

/// Open the maker's legal pages in the device's browser.
namespace LegalPages {
void OpenTerms();
void OpenPrivacyPolicy();
}  // namespace LegalPages
