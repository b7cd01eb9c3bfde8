#include "platform/desktop.h"

#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/application.h"

namespace {

std::string UrlEscaped(std::string_view text) {
  constexpr std::string_view kPlainSigns = "-._~@";
  std::string escaped;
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
  std::string language = locale.substr(0, locale.find_first_of(".@"));
  std::ranges::replace(language, '_', '-');
  return language.empty() || language == "C" || language == "POSIX" ? "en-US" : language;
}

std::string Desktop::HardwareAddress() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return "";
  std::string address;
  for (const ifaddrs* next = interfaces; next && address.empty(); next = next->ifa_next) {
    if (!next->ifa_addr || next->ifa_addr->sa_family != AF_PACKET || (next->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(next->ifa_addr);
    const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
    for (size_t i = 0; i < length; ++i) address += fmt::format("{:02X}", link->sll_addr[i]);
  }
  freeifaddrs(interfaces);
  return address;
}
