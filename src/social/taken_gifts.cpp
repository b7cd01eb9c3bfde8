/*
 * Keeps the marks of answered gifts as one JSON text in the per-user store. Contains and Note both
 * read it through Kept, which leaves out entries past their age, but only Note writes the
 * shortened list back. New marks go at the end, so a sender's first entry is the one noted longest
 * ago.
 */
#include "social/taken_gifts.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/catalogues/data_keys.h"
#include "core/json.h"
#include "data/account_data.h"
#include "engine/base/clock.h"

namespace TakenGifts {

namespace {

constexpr std::chrono::days kKept{30};
constexpr ptrdiff_t kMostOfOneSender = 2000;

/// {"mark": sender/id, "time": Unix seconds}. An older game stored the mark alone, as a text: it counts from the time
/// it is first read again.
struct Taken {
  std::string mark;
  int64_t time = 0;
};

int64_t UnixSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(Clock::WallNow().time_since_epoch()).count();
}

std::string MarkOf(const std::string& sender, const std::string& id) { return sender + "/" + id; }

/// Those that the server may still send a copy of.
std::vector<Taken> Kept() {
  // 30 days are 2,592,000 seconds; an entry of exactly that age is still kept.
  const int64_t now = UnixSecondsNow(), oldest = now - std::chrono::seconds(kKept).count();
  std::vector<Taken> kept;
  for (const Json& entry : Json::Parse(AccountDataManager::GetString(SampleDataKey::takenGiftsKey)).Items()) {
    Taken taken = entry.IsString() ? Taken{entry.Text(), now} : Taken{entry["mark"].Text(), entry["time"].AsLong()};
    if (taken.time >= oldest) kept.push_back(std::move(taken));
  }
  return kept;
}

}  // namespace

bool Contains(const std::string& sender, const std::string& id) {
  if (id.empty()) return false;
  const std::vector<Taken> kept = Kept();
  return std::ranges::find(kept, MarkOf(sender, id), &Taken::mark) != kept.end();
}

void Note(const std::string& sender, const std::string& id) {
  if (id.empty()) return;
  std::vector<Taken> kept = Kept();
  // The slash belongs to the prefix, so sender "17" matches "17/a9" but not "170/a9".
  const auto ofSender = [prefix = sender + "/"](const Taken& taken) { return taken.mark.starts_with(prefix); };
  // With 2000 entries of this sender, one is dropped before the new one is added, which keeps the
  // count at 2000. Other senders' entries are untouched.
  if (std::ranges::count_if(kept, ofSender) >= kMostOfOneSender) kept.erase(std::ranges::find_if(kept, ofSender));
  kept.push_back({MarkOf(sender, id), UnixSecondsNow()});
  Json marks = Json::Array();
  for (const Taken& taken : kept) marks.Add({{"mark", taken.mark}, {"time", taken.time}});
  AccountDataManager::SetString(SampleDataKey::takenGiftsKey, marks.Dump(), false);
}

}  // namespace TakenGifts
