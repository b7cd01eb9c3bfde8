#include "social/open_gifts.h"

#include <map>

#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"

namespace OpenGifts {

namespace {

/// So many a player would not keep waiting for; the oldest go first.
constexpr size_t kMostKept = 200;

Json Stored() { return Json::Parse(AccountDataManager::GetString(SampleDataKey::openGiftsKey)); }

void Store(const std::vector<Json>& entries, bool isSave) {
  AccountDataManager::SetString(SampleDataKey::openGiftsKey, Json(entries).Dump(), isSave);
}

/// What an answer answers: a request for 6 and 7, a gift for 9 and 10.
int AnsweredBy(int contentType) {
  using namespace ConstDefine;
  if (contentType == AcceptRequestGift || contentType == RejectRequestGift) return RequestGift;
  if (contentType == AcceptSendGift || contentType == RejectSendGift) return SendGift;
  return 0;
}

std::map<std::string, int64_t> CountsOf(const Json& powerUps) {
  std::map<std::string, int64_t> counts;
  for (const Json& entry : powerUps.Items()) counts[entry["type"].Text()] += entry["count"].AsLong();
  return counts;
}

/// The power-ups that both lists hold, each kind as often as the shorter list has it.
Json Shared(const Json& answered, const Json& sent) {
  std::map<std::string, int64_t> left = CountsOf(sent);
  Json shared = Json::Array();
  for (const auto& [type, count] : CountsOf(answered)) {
    if (const int64_t both = std::min(count, left[type]); both > 0) shared.Add({{"type", type}, {"count", both}});
  }
  return shared;
}

}  // namespace

void Add(int contentType, const std::string& gameId, const Gift& gift, bool isSave) {
  std::vector<Json> entries = Stored().Items();
  entries.push_back({{"to", gameId},
                     {"contentType", contentType},
                     {"itemType", ToString(gift.type)},
                     {"itemCount", gift.count},
                     {"detail", gift.detail}});
  if (entries.size() > kMostKept) entries.erase(entries.begin());
  Store(entries, isSave);
}

std::optional<Gift> Take(const PlayerMessageItem& answer, const Gift& answered) {
  const int asked = AnsweredBy(answer.ContentType);
  std::vector<Json> entries = Stored().Items();
  const auto covers = [&](const Json& entry) {
    return asked != 0 && entry["to"].Text() == answer.send && entry["contentType"].AsInt() == asked &&
           entry["itemType"].Text() == ToString(answered.type) && entry["itemCount"].AsLong() >= answered.count;
  };
  // Of two gifts of one item to one friend, the answer is taken for the one of its size if there is one.
  auto found = std::ranges::find_if(
      entries, [&](const Json& entry) { return covers(entry) && entry["itemCount"].AsLong() == answered.count; });
  if (found == entries.end()) found = std::ranges::find_if(entries, covers);
  if (found == entries.end()) return std::nullopt;

  Gift owed = answered;
  // A refund of power-ups gives back only kinds that were sent.
  if (answer.ContentType == ConstDefine::RejectSendGift && owed.type == ItemType::Power) {
    owed.detail = Shared(answered.detail, (*found)["detail"]);
    owed.count = 0;
    for (const Json& entry : owed.detail.Items()) owed.count += entry["count"].AsInt();
  }
  entries.erase(found);
  Store(entries, false);
  return owed;
}

}  // namespace OpenGifts
