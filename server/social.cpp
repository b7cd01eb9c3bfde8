#include "server/social.h"

#include <nlohmann/json.hpp>

namespace server {
namespace {

enum Relation : int { Accept = 1, Reject = 3, Remove = 4 };
enum Kind : int { OnlyRead = 1, NeedsAnswer = 2, Notification = 3 };
enum State : int { WaitsForReading = 1, WasRead = 2, WaitsForAnswer = 3, WasAnswered = 4 };
enum ContentType : int {
  FriendRequest = 1,
  RequestAccepted = 2,
  FriendRemoved = 4,
  GiftRequest = 5,
  RequestGranted = 6,
  RequestRefused = 7,
  Gift = 8,
  GiftTaken = 9,
  GiftRefused = 10,
  Chat = 12
};

/// Room for the longest chat line, 1000 characters. Escaped, it still fits in a frame.
constexpr size_t kMaxContentBytes = 4000;
/// More than a frame can hold.
constexpr int kMaxListed = 500;
/// An inbox holds no more than its list shows.
constexpr int64_t kMaxInbox = kMaxListed;

/// The request or gift that an answer of this content type answers, or 0 when it is no answer.
int64_t AnsweredBy(int64_t contentType) {
  switch (contentType) {
    case RequestGranted:
    case RequestRefused: return GiftRequest;
    case GiftTaken:
    case GiftRefused: return Gift;
    default: return 0;
  }
}

/// A gift's content, or the list of power-ups in it; null when it is no JSON. Nothing in it nests deeper than this
/// keeps, so a deep one costs no more than a flat one.
template <class Json = Table>
Json ParsedOrNull(const std::string& text) {
  Json parsed = Json::parse(
      text, [](int depth, typename Json::parse_event_t, Json&) { return depth <= 3; }, false);
  return parsed.is_discarded() ? Json() : parsed;
}

/// The power-ups that a gift's content lists under "detail", as JSON text; null where there are none. Their keys may
/// come in any order.
nlohmann::json DetailOf(const Table& content) {
  const auto detail = content.find("detail");
  if (detail == content.end() || !detail->is_string()) return nullptr;
  return ParsedOrNull<nlohmann::json>(detail->get<std::string>());
}

/// The number of power-ups listed, or -1 when the list holds something else.
int64_t PowerUpsListed(const nlohmann::json& detail) {
  if (!detail.is_array()) return -1;
  int64_t listed = 0;
  for (const nlohmann::json& entry : detail) {
    if (!entry.is_object() || !entry.contains("count") || !entry["count"].is_number_integer()) return -1;
    const int64_t count = entry["count"].get<int64_t>();
    if (count < 1 || count > INT32_MAX) return -1;
    listed += count;
  }
  return listed;
}

/// Whether an answer's content carries the items of the request or gift that it answers. The power-ups of a granted
/// request are those that its giver took, which must add up to those asked for; a refused gift goes back as it came.
bool Answers(int64_t answerType, const Table& answer, const Table& asked) {
  if (!answer.is_object() || !asked.is_object()) return false;
  const auto same = [&](const char* key) {
    return answer.contains(key) && asked.contains(key) && answer[key] == asked[key];
  };
  if (!same("itemType") || !same("itemCount")) return false;
  if (answerType == GiftRefused) return DetailOf(answer) == DetailOf(asked);
  if (answerType == RequestGranted && answer["itemType"] == "Power") {
    return PowerUpsListed(DetailOf(answer)) == answer["itemCount"];
  }
  return true;
}

/// What the reduced profile shows: all that a stranger learns of a player who keeps their details private.
constexpr std::array kAlwaysPublic = {"Level", "Xpnumber", "Likes", "Publicinfo", "Allowaddfirend"};

}  // namespace

Table Social::Profile(const PlayerId& viewer, const PlayerId& player) {
  Table detail = m_Accounts.Detail(player);
  if (!detail["Publicinfo"].get<bool>() && viewer != player && !AreFriends(viewer, player)) {
    Table reduced;
    for (const char* key : kAlwaysPublic) reduced[key] = detail[key];
    detail = reduced;
  }
  return Table::array({UserSeenBy(viewer, player), detail});
}

Table Social::Friends(const PlayerId& player) {
  Table users = Table::array();
  for (const Row& row :
       m_Db.Query("SELECT friend FROM friends WHERE player = ? ORDER BY rowid LIMIT ?", {player, kMaxListed})) {
    users.push_back(m_Accounts.UserWithEmail(row.Text(0)));
  }
  return users;
}

Table Social::ChangeRelation(const PlayerId& player, const Table& request) {
  const PlayerId other = TextOf(request, "OtherGameId");
  const int64_t relation = IntegerOf(request, "RelationType");
  if (relation == Accept) {
    TakeRequest(other, player);
    m_Db.Run("INSERT OR IGNORE INTO friends VALUES (?1, ?2), (?2, ?1)", {player, other});
  } else if (relation == Reject) {
    TakeRequest(other, player);
  } else if (relation == Remove && AreFriends(player, other)) {
    m_Db.Run("DELETE FROM friends WHERE player IN (?1, ?2) AND friend IN (?1, ?2)", {player, other});
  } else {
    throw Refusal{};
  }
  return {{"User", UserSeenBy(player, other)}, {"RelationType", relation}};
}

Table Social::Post(const PlayerId& sender, const PlayerId& addressee, const Table& request, Time now) {
  const int64_t kind = IntegerOf(request, "Type");
  const int64_t contentType = IntegerOf(request, "Contenttype");
  const std::string content = TextOf(request, "Content", kMaxContentBytes);
  m_Accounts.RequireKnown(addressee);
  if (kind < OnlyRead || kind > Notification || !MayPost(sender, addressee, contentType)) throw Refusal{};
  if (AnsweredBy(contentType)) TakeAnswered(sender, addressee, contentType, content);
  RequireRoom(sender, addressee);
  const std::optional<Row> posted =
      m_Db.First("INSERT INTO messages VALUES (NULL, ?, ?, ?, ?, ?, ?) RETURNING *",
                 {sender, addressee, kind, contentType, content, now.time_since_epoch().count()});
  if (!posted) throw Refusal{};
  return Package(*posted);
}

Table Social::Inbox(const PlayerId& player) {
  Table packages = Table::array();
  for (const Row& row :
       m_Db.Query("SELECT * FROM messages WHERE addressee = ? ORDER BY id LIMIT ?", {player, kMaxListed})) {
    packages.push_back(Package(row));
  }
  return packages;
}

void Social::DealWithMessage(const PlayerId& player, const Table& request) {
  const int64_t id = DecimalOf(request, "MsgId");
  const int64_t state = IntegerOf(request, "State");
  if (state != WasRead && state != WasAnswered) throw Refusal{};
  if (!m_Db.Run("DELETE FROM messages WHERE id = ? AND addressee = ?", {id, player})) {
    throw Refusal{NetworkCode::CanIgnoreCode};
  }
}

bool Social::AreFriends(const PlayerId& one, const PlayerId& other) {
  return m_Db.First("SELECT 1 FROM friends WHERE player = ? AND friend = ?", {one, other}).has_value();
}

bool Social::MayPost(const PlayerId& sender, const PlayerId& addressee, int64_t contentType) {
  if (sender == addressee) return false;
  switch (contentType) {
    case FriendRequest:
      return !AreFriends(sender, addressee) && m_Accounts.Detail(addressee)["Allowaddfirend"].get<bool>() &&
             !m_Db.First("SELECT 1 FROM messages WHERE sender = ? AND addressee = ? AND content_type = ?",
                         {sender, addressee, FriendRequest});
    // The game changes its friend list on these two notices without asking, so they must be true.
    case RequestAccepted: return AreFriends(sender, addressee);
    case FriendRemoved: return !AreFriends(sender, addressee);
    // Those that answer a request or a gift are checked against it as they are posted.
    default: return contentType >= FriendRequest && contentType <= Chat;
  }
}

void Social::TakeAnswered(const PlayerId& sender, const PlayerId& addressee, int64_t answerType,
                          const std::string& content) {
  const Table answer = ParsedOrNull(content);
  for (const Row& asked : m_Db.Query(R"(SELECT id, content FROM messages
                                        WHERE sender = ? AND addressee = ? AND content_type = ? ORDER BY id)",
                                     {addressee, sender, AnsweredBy(answerType)})) {
    if (Answers(answerType, answer, ParsedOrNull(asked.Text(1)))) {
      m_Db.Run("DELETE FROM messages WHERE id = ?", {asked.Int(0)});
      return;
    }
  }
  throw Refusal{};
}

void Social::RequireRoom(const PlayerId& sender, const PlayerId& addressee) {
  const Row waiting = *m_Db.First(
      "SELECT (SELECT count(*) FROM messages WHERE sender = ?1), (SELECT count(*) FROM messages WHERE addressee = ?2)",
      {sender, addressee});
  if (waiting.Int(0) >= kMaxWaitingFromSender || waiting.Int(1) >= kMaxInbox) throw Refusal{};
}

void Social::TakeRequest(const PlayerId& sender, const PlayerId& addressee) {
  if (!m_Db.Run("DELETE FROM messages WHERE sender = ? AND addressee = ? AND content_type = ?",
                {sender, addressee, FriendRequest})) {
    throw Refusal{};
  }
}

Table Social::UserSeenBy(const PlayerId& viewer, const PlayerId& player) {
  return viewer == player || AreFriends(viewer, player) ? m_Accounts.UserWithEmail(player) : m_Accounts.User(player);
}

Table Social::Package(const Row& message) {
  const PlayerId& sender = message.Text(1);
  const PlayerId& addressee = message.Text(2);
  const int64_t kind = message.Int(3);
  const Table fields = {{"Id", message.Int(0)},
                        {"Msgid", message.Int(0)},
                        {"Gameidsend", sender},
                        {"Gameidtarget", addressee},
                        {"State", kind == NeedsAnswer ? WaitsForAnswer : WaitsForReading},
                        {"Messagetype", kind},
                        {"Content", message.Text(5)},
                        {"Contenttype", message.Int(4)},
                        {"Time", message.Int(6)}};
  return {{"Msg", fields}, {"UserInfo", UserSeenBy(addressee, sender)}};
}

}  // namespace server
