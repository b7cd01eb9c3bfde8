#include "social/outgoing_gifts.h"

#include <set>

#include "bingo/common_functions.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_data.h"
#include "net/network_manager.h"
#include "net/replies.h"
#include "social/gifts.h"

namespace OutgoingGifts {

namespace {

std::vector<Json> Stored() {
  return Json::Parse(AccountDataManager::GetString(SampleDataKey::outgoingGiftsKey)).Items();
}

void Store(const std::vector<Json>& entries, bool isSave) {
  AccountDataManager::SetString(SampleDataKey::outgoingGiftsKey, Json(entries).Dump(), isSave);
}

/// The id that the receipt names: that of a gift or request, or of the one that an answer answers. Empty for what an
/// older game stored, which gets no receipt.
std::string IdOf(const Json& entry) { return Json::Parse(entry["content"].Text())["id"].Text(); }

/// What tells one entry from the others, as its receipt names it.
std::string MarkOf(const std::string& target, int contentType, const std::string& id) {
  return target + "/" + std::to_string(contentType) + "/" + id;
}
std::string MarkOf(const Json& entry) {
  return MarkOf(entry["target"].Text(), entry["contentType"].AsInt(), IdOf(entry));
}

/// Those sent on the link that is up, awaiting their receipts. A new start sends them all again.
std::set<std::string>& Sent() {
  static PerAccount<std::set<std::string>> s_Sent;
  return s_Sent.Get([] { return std::set<std::string>(); });
}

}  // namespace

bool IsFull() { return Stored().size() >= kMostKept; }

void Add(const std::string& content, const std::string& target, int kind, int contentType) {
  std::vector<Json> entries = Stored();
  entries.push_back({{"target", target}, {"kind", kind}, {"content", content}, {"contentType", contentType}});
  Store(entries, false);
}

void SendAll() {
  if (!AccountDataManager::isInit() || !PlayerData::i().isLogin || !NetworkManager::sconnected()) return;
  std::vector<Json> entries = Stored();
  if (entries.empty()) return;
  // Nothing leaves before the change that it tells of is on the disk; while it cannot be, all of it waits.
  if (!AccountDataManager::SaveBeforeSending()) return;
  std::vector<Json> awaited;
  for (const Json& entry : entries) {
    const bool hasReceipt = !IdOf(entry).empty();
    if (hasReceipt) awaited.push_back(entry);
    if (hasReceipt && !Sent().insert(MarkOf(entry)).second) continue;
    BingoCommonFunction::PlayerSendMessage(entry["content"].Text(), entry["target"].Text(), entry["kind"].AsInt(),
                                           entry["contentType"].AsInt());
  }
  // What no receipt will answer is done with once it has gone.
  if (awaited.size() != entries.size()) Store(awaited, true);
}

void TakeReceipt(const Json& receipt) {
  const bool refused = receipt["Code"] == Json(+NetworkCode::FailCode);
  const std::string id = receipt["Id"].Text();
  if (id.empty() || (!refused && !Succeeded(receipt))) return;
  const std::string mark = MarkOf(receipt["Target"].Text(), receipt["Contenttype"].AsInt(), id);
  std::vector<Json> entries = Stored();
  const auto found = std::ranges::find(entries, mark, [](const Json& entry) { return MarkOf(entry); });
  if (found == entries.end()) return;  // A receipt of a copy, after the first has struck it off.
  const Json entry = *found;
  entries.erase(found);
  Sent().erase(mark);
  // The strike and what it gives back, or grants, whenever a kill hits.
  AccountDataManager::SaveTogether([&] {
    Store(entries, false);
    if (refused) {
      FriendsCommon::GiveBack(entry["contentType"].AsInt(), entry["target"].Text(), entry["content"].Text());
    } else {
      FriendsCommon::TakeAnsweredGift(entry["contentType"].AsInt(), entry["target"].Text(), entry["content"].Text());
    }
  });
}

void ForgetSent() { Sent().clear(); }

}  // namespace OutgoingGifts
