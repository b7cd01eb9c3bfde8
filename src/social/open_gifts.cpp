#include "social/open_gifts.h"

#include <map>

#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"

namespace OpenGifts {

namespace {

Json Stored() { return Json::Parse(AccountDataManager::GetString(SampleDataKey::openGiftsKey)); }

/// Each change reaches the disk with the save of what it is done for.
void Store(const std::vector<Json>& entries) {
  AccountDataManager::SetString(SampleDataKey::openGiftsKey, Json(entries).Dump(), false);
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

bool IsFull(int contentType) {
  const size_t most = contentType == ConstDefine::RequestGift ? kMostRequestsKept : kMostGiftsKept;
  return static_cast<size_t>(std::ranges::count(Stored().Items(), Json(contentType),
                                                [](const Json& entry) { return entry["contentType"]; })) >= most;
}

void Add(int contentType, const std::string& gameId, const Gift& gift) {
  std::vector<Json> entries = Stored().Items();
  entries.push_back({{"to", gameId},
                     {"contentType", contentType},
                     {"itemType", ToString(gift.type)},
                     {"itemCount", gift.count},
                     {"detail", gift.detail},
                     {"id", gift.id}});
  Store(entries);
}

std::optional<Gift> Take(const PlayerMessageItem& answer, const Gift& answered) {
  const int asked = AnsweredBy(answer.ContentType);
  std::vector<Json> entries = Stored().Items();
  const auto covers = [&](const Json& entry) {
    return asked != 0 && entry["to"].Text() == answer.send && entry["contentType"].AsInt() == asked &&
           entry["itemType"].Text() == ToString(answered.type) && entry["itemCount"].AsLong() >= answered.count;
  };
  const auto ofSize = [&](const Json& entry) { return covers(entry) && entry["itemCount"].AsLong() == answered.count; };
  const auto withId = [&](const Json& entry) { return ofSize(entry) && entry["id"].Text() == answered.id; };
  // One noted before gifts and requests kept their ids is taken for an answer with an id as for one without.
  const auto withoutId = [&](const Json& entry) { return entry["id"].Text().empty() || answered.id.empty(); };
  auto found = std::ranges::find_if(entries, withId);
  // Of two gifts of one item to one friend, the answer is taken for the one of its size if there is one.
  if (found == entries.end()) {
    found = std::ranges::find_if(entries, [&](const Json& entry) { return withoutId(entry) && ofSize(entry); });
  }
  if (found == entries.end()) {
    found = std::ranges::find_if(entries, [&](const Json& entry) { return withoutId(entry) && covers(entry); });
  }
  if (found == entries.end()) return std::nullopt;

  Gift owed = answered;
  // A refund of power-ups gives back only kinds that were sent.
  if (answer.ContentType == ConstDefine::RejectSendGift && owed.type == ItemType::Power) {
    owed.detail = Shared(answered.detail, (*found)["detail"]);
    owed.count = 0;
    for (const Json& entry : owed.detail.Items()) owed.count += entry["count"].AsInt();
  }
  entries.erase(found);
  Store(entries);
  return owed;
}

void Forget(int contentType, const std::string& gameId, const std::string& id) {
  std::vector<Json> entries = Stored().Items();
  const auto found = std::ranges::find_if(entries, [&](const Json& entry) {
    return entry["to"].Text() == gameId && entry["contentType"].AsInt() == contentType && entry["id"].Text() == id;
  });
  if (found == entries.end()) return;
  entries.erase(found);
  Store(entries);
}

}  // namespace OpenGifts
