#pragma once

#include <string_view>

/// Lets the phone's services fail on demand: `--set outages=billing,adLoad`.
namespace Outages {

inline constexpr std::string_view kBilling = "billing";
inline constexpr std::string_view kAdLoad = "adLoad";
inline constexpr std::string_view kAdShow = "adShow";
inline constexpr std::string_view kOfferWall = "offerWall";

bool Include(std::string_view service);

}  // namespace Outages
