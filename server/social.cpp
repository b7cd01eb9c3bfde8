#include "server/social.h"

#include <nlohmann/json.hpp>

#include "net/wire.h"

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
/// The columns of `messages`, before those that a query adds.
constexpr size_t kMessageColumns = 7;
/// Far more than one id of a game's clock needs.
constexpr size_t kLongestId = 40;
constexpr std::array kItemTypes = {"Coin", "Diamond", "Key", "Power"};
/// How often the messages of accounts that never came back are looked for.
constexpr std::chrono::hours kExpiryInterval{1};

int64_t Nanoseconds(Time time) { return time.time_since_epoch().count(); }
int64_t Seconds(Time time) { return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count(); }

/// Gifts, requests for them and the answers to either, whose content names items.
bool NamesItems(int64_t contentType) { return contentType >= GiftRequest && contentType <= GiftRefused; }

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
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() || !entry.contains("count") ||
        !entry["count"].is_number_integer()) {
      return -1;
    }
    const int64_t count = entry["count"].get<int64_t>();
    if (count < 1 || count > INT32_MAX) return -1;
    listed += count;
  }
  return listed;
}

bool IsCount(const Table& value) {
  return value.is_number_integer() && value.get<int64_t>() >= 1 && value.get<int64_t>() <= INT32_MAX;
}

/// The power-ups themselves go with a gift of them, with the answers to it and with the grant of a request for them.
bool CarriesPowerUps(int64_t contentType, const Table& content) {
  return content["itemType"] == "Power" && contentType != GiftRequest && contentType != RequestRefused;
}

/// Whether the content of a gift, a request or an answer is one that a game acts on: a game gives nothing for any
/// other, so storing it would only make the gift or request that it answers vanish.
bool IsItemsContent(int64_t contentType, const Table& content) {
  if (!content.is_object() || !content.contains("itemType") || !content.contains("itemCount")) return false;
  const Table& type = content["itemType"];
  if (!type.is_string() || std::ranges::find(kItemTypes, type.get<std::string>()) == kItemTypes.end()) return false;
  if (!IsCount(content["itemCount"])) return false;
  if (content.contains("id") && !(content["id"].is_string() && content["id"].get<std::string>().size() <= kLongestId)) {
    return false;
  }
  if (content.contains("answerId") &&
      !(content["answerId"].is_string() && content["answerId"].get<std::string>().size() <= kLongestId)) {
    return false;
  }
  const Table detail = content.contains("detail") ? content["detail"] : Table("");
  if (!detail.is_string()) return false;
  if (!CarriesPowerUps(contentType, content)) return detail.get<std::string>().empty();
  return PowerUpsListed(DetailOf(content)) == content["itemCount"].get<int64_t>();
}

/// Whether an answer carries the id and the items of the request or gift that it answers; one from an older game
/// has no id. A refused gift goes back as it came.
bool Answers(int64_t answerType, const Table& answer, const Table& asked) {
  if (!asked.is_object()) return false;
  const auto same = [&](const char* key) { return asked.contains(key) && answer.at(key) == asked.at(key); };
  if (answer.contains("id") && !same("id")) return false;
  if (!same("itemType") || !same("itemCount")) return false;
  return answerType != GiftRefused || DetailOf(answer) == DetailOf(asked);
}

/// A text that a message's content holds under `key`, if it holds one.
std::optional<std::string> TextInContent(const Table& request, const char* key) {
  const auto content = request.find("Content");
  if (content == request.end() || !content->is_string()) return std::nullopt;
  const Table parsed = ParsedOrNull(content->get<std::string>());
  if (!parsed.is_object() || !parsed.contains(key) || !parsed[key].is_string()) return std::nullopt;
  return parsed[key].get<std::string>();
}

/// The refusal that a request or a gift gets when it will never be answered; 0 for any other message.
int64_t RefusalOf(int64_t contentType) {
  if (contentType == GiftRequest) return RequestRefused;
  if (contentType == Gift) return GiftRefused;
  return 0;
}

/// The most of each item that a game holds, and the key of the holdings that it reports.
struct Holding {
  const char* itemType;
  const char* reported;
  int64_t most;
};
constexpr std::array kHoldings = {Holding{"Coin", "Coin", INT64_MAX}, Holding{"Diamond", "Diamon", INT64_MAX},
                                  Holding{"Key", "Key", INT32_MAX}};

/// What the reduced profile shows: all that a stranger learns of a player who keeps their details private.
constexpr std::array kAlwaysPublic = {"Level", "Xpnumber", "Likes", "Publicinfo", "Allowaddfirend"};

/// A message and its sender's user table, as `Social::Package` builds them, written out key by key: an inbox writes
/// hundreds. The row holds the message's columns and then those that `Accounts::WriteUser` reads.
std::string WrittenPackage(const Row& row) {
  const auto integer = [&](std::string& text, const char* key, int64_t value) {
    text += key;
    text += std::to_string(value);
  };
  const auto string = [&](std::string& text, const char* key, const std::string& value) {
    text += key;
    AppendJson(text, value);
  };
  const int64_t kind = row.Int(3);
  std::string text;
  text.reserve(400 + row.Text(5).size());
  integer(text, R"({"Msg":{"Id":)", row.Int(0));
  integer(text, R"(,"Msgid":)", row.Int(0));
  string(text, R"(,"Gameidsend":)", row.Text(1));
  string(text, R"(,"Gameidtarget":)", row.Text(2));
  integer(text, R"(,"State":)", kind == NeedsAnswer ? WaitsForAnswer : WaitsForReading);
  integer(text, R"(,"Messagetype":)", kind);
  string(text, R"(,"Content":)", row.Text(5));
  integer(text, R"(,"Contenttype":)", row.Int(4));
  integer(text, R"(,"Time":)", row.Int(6));
  text += R"(},"UserInfo":)";
  Accounts::WriteUser(text, row, kMessageColumns);
  text += '}';
  return text;
}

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

std::vector<std::string> Social::Friends(const PlayerId& player) {
  // One statement for the friends and their user tables, with the e-mail, which friends see.
  std::vector<std::string> users;
  for (const Row& row : m_Db.Query(R"(SELECT players.id, invite_code, inviter, name, head_picture, user_type,
                                             datetime(registered, 'unixepoch'), email
                                      FROM friends JOIN players ON players.id = friend
                                      WHERE player = ? ORDER BY friends.rowid LIMIT ?)",
                                   {player, kMaxListed})) {
    Accounts::WriteUser(users.emplace_back(), row, 0);
  }
  return users;
}

Table Social::ChangeRelation(const PlayerId& player, const Table& request, Time now) {
  const PlayerId other = TextOf(request, "OtherGameId");
  const int64_t relation = IntegerOf(request, "RelationType");
  if (relation == Accept) {
    TakeRequest(other, player);
    m_Db.Run("INSERT OR IGNORE INTO friends VALUES (?1, ?2), (?2, ?1)", {player, other});
  } else if (relation == Reject) {
    TakeRequest(other, player);
  } else if (relation == Remove && AreFriends(player, other)) {
    m_Db.Run("DELETE FROM friends WHERE player IN (?1, ?2) AND friend IN (?1, ?2)", {player, other});
    // Neither acts on a gift or a request from a player who is not a friend, so those waiting go back.
    for (const Row& unanswered : m_Db.Query(R"(DELETE FROM messages
                                               WHERE sender IN (?1, ?2) AND addressee IN (?1, ?2)
                                                 AND content_type IN (?3, ?4) RETURNING *)",
                                            {player, other, GiftRequest, Gift})) {
      RefuseUnanswered(unanswered, now);
    }
  } else {
    throw Refusal{};
  }
  return {{"User", UserSeenBy(player, other)}, {"RelationType", relation}};
}

std::optional<std::string> Social::IdOf(const Table& request) { return TextInContent(request, "id"); }

std::optional<std::string> Social::CopyKeyOf(const Table& request) {
  std::optional<std::string> key = IdOf(request);
  if (!key || !AnsweredBy(IntegerOf(request, "Contenttype"))) return key;
  if (const std::optional<std::string> answerId = TextInContent(request, "answerId")) *key += "\n" + *answerId;
  return key;
}

bool Social::IsCopy(const PlayerId& sender, const PlayerId& addressee, int64_t contentType, const std::string& id,
                    Time now) {
  return NamesItems(contentType) && m_Db.First(R"(SELECT 1 FROM message_ids
                       WHERE sender = ? AND addressee = ? AND content_type = ? AND id = ? AND stored >= ?)",
                                               {sender, addressee, contentType, id, Nanoseconds(now - kIdsKept)});
}

Table Social::Post(const PlayerId& sender, const PlayerId& addressee, const Table& request, Time now) {
  const int64_t kind = IntegerOf(request, "Type");
  const int64_t contentType = IntegerOf(request, "Contenttype");
  const std::string content = TextOf(request, "Content", kMaxContentBytes);
  m_Accounts.RequireKnown(addressee);
  if (kind < OnlyRead || kind > Notification || !MayPost(sender, addressee, contentType)) throw Refusal{};
  if (NamesItems(contentType)) {
    const Table items = ParsedOrNull(content);
    if (!IsItemsContent(contentType, items)) throw Refusal{};
    if (contentType == RequestGranted) RequireRoomToHold(addressee, items);
    if (AnsweredBy(contentType)) TakeAnswered(sender, addressee, contentType, items);
  }
  RequireRoom(sender, addressee, std::ssize(content));
  if (contentType == GiftRequest &&
      m_Db.First("SELECT count(*) FROM messages WHERE sender = ? AND content_type = ?", {sender, GiftRequest})
              ->Int(0) >= kMaxRequestsFromSender) {
    throw Refusal{};
  }
  const std::optional<Row> posted = m_Db.First("INSERT INTO messages VALUES (NULL, ?, ?, ?, ?, ?, ?) RETURNING *",
                                               {sender, addressee, kind, contentType, content, Nanoseconds(now)});
  if (!posted) throw Refusal{};
  if (const std::optional<std::string> id = CopyKeyOf(request); id && NamesItems(contentType)) {
    RememberId(sender, addressee, contentType, *id, now);
  }
  ExpireNewcomersMessages(now);
  return Package(*posted);
}

std::vector<std::string> Social::Inbox(const PlayerId& player) {
  // One statement for the messages and their senders, as each package shows the sender as the player sees them; and
  // no more packages than a reply can hold.
  std::vector<std::string> packages;
  size_t bytes = 0;
  m_Db.Each(R"(SELECT messages.*, players.id, invite_code, inviter, name, head_picture, user_type,
                     datetime(registered, 'unixepoch'),
                     iif(sender = ?1 OR EXISTS (SELECT 1 FROM friends WHERE player = ?1 AND friend = sender), email, '')
              FROM messages JOIN players ON players.id = sender
              WHERE addressee = ?1 ORDER BY messages.id LIMIT ?2)",
            {player, kMaxListed}, [&](const Row& row) {
              packages.push_back(WrittenPackage(row));
              return (bytes += packages.back().size() + 1) <= kMaxMessageText;
            });
  return packages;
}

void Social::DealWithMessage(const PlayerId& player, const Table& request, Time now) {
  const int64_t id = DecimalOf(request, "MsgId");
  const int64_t state = IntegerOf(request, "State");
  if (state != WasRead && state != WasAnswered) throw Refusal{};
  const std::optional<Row> dealt =
      m_Db.First("DELETE FROM messages WHERE id = ? AND addressee = ? RETURNING *", {id, player});
  if (!dealt) throw Refusal{NetworkCode::CanIgnoreCode};
  // An answer takes its gift or request out first, so one still here was left unanswered.
  RefuseUnanswered(*dealt, now);
}

std::vector<std::pair<PlayerId, std::string>> Social::TakeRefusals() { return std::exchange(m_Refusals, {}); }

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
    // The game changes its friend list on the notices of an acceptance and of a removal without asking, so they must
    // be true; and it acts on no request or gift from a player who is not its friend.
    case RequestAccepted:
    case GiftRequest:
    case Gift: return AreFriends(sender, addressee);
    case FriendRemoved: return !AreFriends(sender, addressee);
    // Those that answer a request or a gift are checked against it as they are posted.
    default: return contentType >= FriendRequest && contentType <= Chat;
  }
}

void Social::TakeAnswered(const PlayerId& sender, const PlayerId& addressee, int64_t answerType, const Table& answer) {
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

void Social::RequireRoomToHold(const PlayerId& asker, const Table& items) {
  const std::string type = items["itemType"].get<std::string>();
  const auto holding = std::ranges::find(kHoldings, type, &Holding::itemType);
  if (holding == kHoldings.end()) return;  // Power-ups are reported as a list, and the game checks them itself.
  const Table held = m_Accounts.Detail(asker)[holding->reported];
  const int64_t count = items["itemCount"].get<int64_t>();
  if (held.is_number_integer() && held.get<int64_t>() > holding->most - count) throw Refusal{};
}

void Social::RefuseUnanswered(const Row& message, Time now) {
  const int64_t refusal = RefusalOf(message.Int(4));
  if (!refusal) return;
  // Owed to its sender, so it is stored whatever the rates and the room: it only stands in for the one it answers.
  const std::optional<Row> posted =
      m_Db.First("INSERT INTO messages VALUES (NULL, ?, ?, ?, ?, ?, ?) RETURNING *",
                 {message.Text(2), message.Text(1), OnlyRead, refusal, message.Text(5), Nanoseconds(now)});
  m_Refusals.emplace_back(message.Text(1), Package(*posted).dump());
}

void Social::RequireRoom(const PlayerId& sender, const PlayerId& addressee, int64_t bytes) {
  // Each answer stands in for a gift or request that its addressee put in, so answers count only as bytes: a player
  // whose friends ask and never come back to read the answers keeps the whole share for gifts of their own.
  const Row waiting = *m_Db.First(R"(SELECT coalesce((SELECT messages FROM waiting WHERE sender = ?1), 0)
                                              - (SELECT count(*) FROM messages
                                                 WHERE sender = ?1 AND content_type IN (?3, ?4, ?5, ?6)),
                                            coalesce((SELECT bytes FROM waiting WHERE sender = ?1), 0),
                                            (SELECT bytes FROM waiting WHERE sender = ''),
                                            EXISTS (SELECT 1 FROM newcomers WHERE player = ?1),
                                            EXISTS (SELECT 1 FROM friends WHERE player = ?2 AND friend = ?1))",
                                  {sender, addressee, RequestGranted, RequestRefused, GiftTaken, GiftRefused});
  const int64_t fromSender = waiting.Int(0), senderBytes = waiting.Int(1) + bytes, total = waiting.Int(2) + bytes;
  const bool isNewcomer = waiting.Int(3), isFriend = waiting.Int(4);
  if (fromSender >= kMaxWaitingFromSender || total > m_MaxWaitingBytes) throw Refusal{};
  // As the disk fills, those who would take the most of it are refused first.
  if (total > m_MaxWaitingBytes / 2 && isNewcomer) throw Refusal{};
  if (total > m_MaxWaitingBytes / 4 * 3 && senderBytes > kLargeSender) throw Refusal{};
  if (isFriend) return;
  const Row strangers = *m_Db.First(R"(SELECT count(*), coalesce(sum(sender = ?1), 0) FROM messages
                                       WHERE addressee = ?2
                                         AND sender NOT IN (SELECT friend FROM friends WHERE player = ?2))",
                                    {sender, addressee});
  if (strangers.Int(0) >= kStrangersShareOfInbox || strangers.Int(1) >= kMostFromOneStranger) throw Refusal{};
}

void Social::ExpireNewcomersMessages(Time now) {
  if (now < m_NextExpiry) return;
  m_NextExpiry = now + kExpiryInterval;
  const Time oldest = now - kNewcomersMessagesKept;
  for (const Row& expired : m_Db.Query(R"(DELETE FROM messages
                                          WHERE sent < ?1 AND sender IN (SELECT player FROM newcomers WHERE registered < ?2)
                                          RETURNING *)",
                                       {Nanoseconds(oldest), Seconds(oldest)})) {
    RefuseUnanswered(expired, now);
  }
}

void Social::RememberId(const PlayerId& sender, const PlayerId& addressee, int64_t contentType, const std::string& id,
                        Time now) {
  m_Db.Run("DELETE FROM message_ids WHERE stored < ?", {Nanoseconds(now - kIdsKept)});
  m_Db.Run("INSERT OR REPLACE INTO message_ids VALUES (?, ?, ?, ?, ?)",
           {sender, addressee, contentType, id, Nanoseconds(now)});
  if (m_Db.First("SELECT count(*) FROM message_ids WHERE sender = ?", {sender})->Int(0) > kMostIdsOfSender) {
    m_Db.Run(R"(DELETE FROM message_ids WHERE rowid = (
                  SELECT rowid FROM message_ids WHERE sender = ? ORDER BY stored LIMIT 1))",
             {sender});
  }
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
