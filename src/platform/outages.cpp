#include "platform/outages.h"

#include <algorithm>

#include "core/app_const.h"
#include "engine/base/parse.h"

namespace {
const Setting kOutages{"outages", ""};
}

// Entries are compared whole, so "ad" in the list does not stand for "adLoad".
bool Outages::Include(std::string_view service) {
  const std::string list = kOutages.Value();
  return std::ranges::count(SplitList(list, ','), service) > 0;
}
