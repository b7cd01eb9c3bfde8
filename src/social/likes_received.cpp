#include "social/likes_received.h"

#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/counts.h"
#include "data/account_data.h"

namespace LikesReceived {

namespace {

/// As many likes as the server may still hold unanswered; the oldest are forgotten first.
constexpr size_t kMarksKept = 200;
/// So many players liking one in a day would be an attack: those beyond are not counted.
constexpr size_t kMostInADay = 500;

/// {"day": the local date, "from": the game ids that have liked the player that day, "counted": the marks of the
/// like messages counted lately}.
Json Stored() {
  Json stored = Json::Parse(AccountDataManager::GetString(SampleDataKey::likesReceivedKey));
  return stored.IsObject() ? stored : Json::Object();
}

}  // namespace

bool Count(const PlayerMessageItem& like) {
  Json stored = Stored();
  const std::string today = DateTime::Now().Format("%Y-%m-%d");
  if (stored["day"].Text() != today) {
    stored.Set("day", today);
    stored.Set("from", Json::Array());
  }
  const Json mark = HandledMessages::MarkOf(like);
  const Json& from = stored["from"];
  if (like.send.empty() || CommonTools::Contains(from.Items(), Json(like.send)) ||
      CommonTools::Contains(stored["counted"].Items(), mark) || from.Size() >= kMostInADay) {
    return false;
  }
  Json senders = from;
  senders.Add(like.send);
  stored.Set("from", senders);
  std::vector<Json> marks = stored["counted"].Items();
  marks.push_back(mark);
  if (marks.size() > kMarksKept) marks.erase(marks.begin());
  stored.Set("counted", marks);
  AccountDataManager::SetString(SampleDataKey::likesReceivedKey, stored.Dump(), false);
  Counts::Add(PlayerDeatilData::i().Likes, 1);
  return true;
}

}  // namespace LikesReceived
