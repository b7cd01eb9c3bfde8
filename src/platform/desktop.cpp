/*
 * Composes mail through a mailto address and derives the language from the environment.
 */
#include "platform/desktop.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/application.h"

namespace {

std::string UrlEscaped(std::string_view text) {
  constexpr std::string_view kPlainSigns = "-._~@";
  std::string escaped;
  // Unsigned, because std::isalnum is undefined for negative values. Bytes are escaped one by one:
  // a space gives %20, and a UTF-8 "é" gives %C3%A9.
  for (const unsigned char c : text) {
    const bool plain = std::isalnum(c) || kPlainSigns.find(c) != std::string_view::npos;
    escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", c);
  }
  return escaped;
}

}  // namespace

void Desktop::ComposeMail(const std::string& to, const std::string& subject, const std::string& body) {
  Application::Get().openUrl(
      fmt::format("mailto:{0}?subject={1}&body={2}", UrlEscaped(to), UrlEscaped(subject), UrlEscaped(body)));
}

std::string Desktop::Language() {
  const char* variable = std::getenv("LANG");
  const std::string locale = variable ? variable : "";
  // "de_DE.UTF-8" is cut to "de_DE" and becomes "de-DE". "C.UTF-8" is cut to "C", which names no
  // language and so gives "en-US", as an unset variable does.
  std::string language = locale.substr(0, locale.find_first_of(".@"));
  std::ranges::replace(language, '_', '-');
  return language.empty() || language == "C" || language == "POSIX" ? "en-US" : language;
}
