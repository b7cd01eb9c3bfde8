#include "server/accounts.h"

#include <openssl/sha.h>

#include <nlohmann/json.hpp>
#include <random>

namespace server {
namespace {

constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxDetailText = 4096;
constexpr int kMaxSearchResults = 50;
/// The names containing a text that a search reads, the shortest first and, among those of one length, the earliest
/// registered: where more match, the longest listed may leave out some that come before them by name.
constexpr int kMatchesRead = 2 * kMaxSearchResults;
/// The shortest names among which a text of one or two characters is looked for.
constexpr int kShortestNamesRead = 1000;
/// The pieces of the names' index beyond which it is merged. A search looks for each run of three characters of its
/// text in every piece. Names added one at a time leave a few, as the index merges them as it grows; names added all
/// at once, as those of an older file are, leave one for each megabyte or so.
constexpr int kMostNamePieces = 8;
constexpr int kChangeName = 1;
constexpr int kChangeHeadPicture = 2;

/// The keys that the game may set, with their kinds and what they read as until it does. Version 0 is below any
/// record's, so a new account takes the game's data.
const Table kReportedDetail = {{"Level", 1},
                               {"Xpnumber", 0},
                               {"Coin", 0},
                               {"Diamon", 0},
                               {"Key", 0},
                               {"Power", ""},
                               {"Isreomvead", false},
                               {"Classpass", ""},
                               {"Cardsplayed", 0},
                               {"Hoursbonus2", 0},
                               {"Openthemes", 0},
                               {"Dailychallengebonus", 0},
                               {"Completedpuzzles", 0},
                               {"Publicinfo", true},
                               {"Allowaddfirend", true},
                               {"Version", 0}};

/// A unique id is a long random text, not a password, so a plain hash cannot be guessed back.
std::string SecretHash(const std::string& uniqueId) {
  std::string hash(SHA256_DIGEST_LENGTH, '\0');
  SHA256(reinterpret_cast<const unsigned char*>(uniqueId.data()), uniqueId.size(),
         reinterpret_cast<unsigned char*>(hash.data()));
  return hash;
}

std::string RandomText(std::string_view alphabet, size_t length) {
  std::random_device source;
  std::uniform_int_distribution<size_t> place(0, alphabet.size() - 1);
  std::string text;
  while (text.size() < length) text += alphabet[place(source)];
  return text;
}

std::string NewGameId() { return RandomText("123456789", 8); }
/// Without the characters that are easily taken for one another.
std::string NewInviteCode() { return RandomText("abcdefghjkmnpqrstuvwxyz23456789", 6); }

int64_t Seconds(Time time) { return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count(); }
/// The day in UTC, counted from 1970.
int64_t Day(Time time) { return std::chrono::floor<std::chrono::days>(time).time_since_epoch().count(); }

/// Other players' games load an asset by this name, so it is a number and nothing else.
std::string HeadPictureOf(const Table& request, const char* key) { return std::to_string(DecimalOf(request, key)); }

Table CheckedValue(const Table& request, const std::string& key, const Table& example) {
  if (example.is_string()) return TextOf(request, key.c_str(), kMaxDetailText);
  if (example.is_number()) return IntegerOf(request, key.c_str());
  if (!request.at(key).is_boolean()) throw Refusal{NetworkCode::JosnErrorCode};
  return request.at(key);
}

}  // namespace

Table Accounts::Register(const Table& request, Time now, const std::function<bool()>& mayCreate) {
  const std::string uniqueId = TextOf(request, "UniqueId");
  if (uniqueId.empty()) throw Refusal{};
  const std::string hash = SecretHash(uniqueId);
  const auto find = [&] { return m_Db.First("SELECT id, user_type FROM players WHERE secret_hash = ?", {Blob{hash}}); };

  std::optional<Row> found = find();
  const bool known = found.has_value();
  if (!known && mayCreate && !mayCreate()) throw Refusal{};
  for (; !found; found = find()) {  // Draws again when the game id or the invite code is taken.
    m_Db.Run(
        R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type, registered)
                VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING)",
        {NewGameId(), Blob{hash}, NewInviteCode(), TextOf(request, "Name", kMaxNameBytes),
         HeadPictureOf(request, "HeadPic"), TextOf(request, "Email"), IntegerOf(request, "UserType"), Seconds(now)});
  }
  const Row& account = *found;
  if (!known) m_Db.Run("INSERT OR IGNORE INTO newcomers VALUES (?, ?)", {account.Text(0), Seconds(now)});
  // In this one reply code 2 means "registered before". The game logs in after either.
  return {{"Code", known ? NetworkCode::NotFindUserCode : NetworkCode::SuccessCode},
          {"UniqueId", uniqueId},
          {"GameId", account.Text(0)},
          {"UserType", account.Int(1)}};
}

Accounts::Accounts(Database& database) : m_Db(database) {
  bool merged = false;
  m_Db.Transaction([&] {
    if (m_Db.First("SELECT count(DISTINCT segid) FROM player_names_idx")->Int(0) <= kMostNamePieces) return;
    m_Db.Run("INSERT INTO player_names (player_names) VALUES ('optimize')");
    merged = true;
  });
  if (merged) m_Db.EmptyLog();  // The whole index was written again.
}

PlayerId Accounts::Authenticate(const Table& request) {
  const PlayerId player = TextOf(request, "GameId");
  const std::string hash = SecretHash(TextOf(request, "UniqueId"));
  if (!m_Db.First("SELECT 1 FROM players WHERE id = ? AND secret_hash = ?", {player, Blob{hash}})) {
    throw Refusal{NetworkCode::NotFindUserCode};
  }
  return player;
}

void Accounts::NoteVisit(const PlayerId& player, Time now) {
  m_Db.Run("DELETE FROM newcomers WHERE player = ? AND registered <= ?", {player, Seconds(now - kComingBack)});
}

void Accounts::RequireKnown(const PlayerId& player) { Find("SELECT 1 FROM players WHERE id = ?", player); }

Table Accounts::User(const PlayerId& player) {
  return UserIn(
      Find(R"(SELECT id, invite_code, inviter, name, head_picture, user_type, datetime(registered, 'unixepoch'),
                               '' FROM players WHERE id = ?)",
           player),
      0);
}

Table Accounts::UserWithEmail(const PlayerId& player) {
  Table user = User(player);
  user["Email"] = Find("SELECT email FROM players WHERE id = ?", player).Text(0);
  return user;
}

Table Accounts::UserIn(const Row& row, size_t first) {
  // Key by key, as lists of them are built: a table built from lists of pairs costs several times as much.
  Table user = Table::object();
  user["Uniqueid"] = "";
  user["Gameid"] = row.Text(first);
  user["Invitecode"] = row.Text(first + 1);
  user["Invitepeople"] = row.Text(first + 2);
  user["Name"] = row.Text(first + 3);
  user["Headpicpath"] = row.Text(first + 4);
  user["Usertype"] = row.Int(first + 5);
  user["Regtime"] = row.Text(first + 6);
  user["Invitereward"] = 0;  // Rewards travel as pushes only, so that none can be counted twice.
  user["Email"] = row.Text(first + 7);
  return user;
}

void Accounts::WriteUser(std::string& text, const Row& row, size_t first) {
  const auto string = [&](const char* key, const std::string& value) {
    text += key;
    AppendJson(text, value);
  };
  string(R"({"Uniqueid":"","Gameid":)", row.Text(first));
  string(R"(,"Invitecode":)", row.Text(first + 1));
  string(R"(,"Invitepeople":)", row.Text(first + 2));
  string(R"(,"Name":)", row.Text(first + 3));
  string(R"(,"Headpicpath":)", row.Text(first + 4));
  text += R"(,"Usertype":)";
  text += std::to_string(row.Int(first + 5));
  string(R"(,"Regtime":)", row.Text(first + 6));
  string(R"(,"Invitereward":0,"Email":)", row.Text(first + 7));
  text += '}';
}

Table Accounts::Detail(const PlayerId& player) {
  const Row row =
      Find("SELECT detail, bingos, likes, (SELECT count(*) FROM friends WHERE player = id) FROM players WHERE id = ?",
           player);
  Table detail = kReportedDetail;
  detail.update(Table::parse(row.Text(0)));
  detail.update({{"Totalbingos", row.Int(1)}, {"Likes", row.Int(2)}, {"Friends", row.Int(3)}});
  return detail;
}

std::vector<std::string> Accounts::Search(const PlayerId& searcher, const std::string& text) {
  std::vector<std::string> users;
  if (text.empty()) return users;
  // The names are looked for, the shortest first, among those whose runs of three characters match, or, for a text
  // too short to have one, among the shortest names: each a bounded number, so that a search costs the same however
  // many players there are.
  std::string phrase = "\"";
  for (const char character : text) phrase += character == '"' ? std::string(2, '"') : std::string(1, character);
  phrase += '"';
  for (const Row& row : m_Db.Query(R"(SELECT id, invite_code, inviter, name, head_picture, user_type,
                                             datetime(registered, 'unixepoch'), '' FROM players
                                      WHERE rowid IN (SELECT rowid FROM players WHERE id = ?2
                                                      UNION SELECT rowid FROM players WHERE invite_code = lower(?2)
                                                      UNION SELECT * FROM (SELECT rowid & 0xffffffff FROM player_names
                                                                           WHERE player_names MATCH ?3
                                                                           ORDER BY rowid LIMIT ?4)
                                                      UNION SELECT * FROM (SELECT rowid FROM (
                                                                             SELECT rowid, name FROM players
                                                                             WHERE length(?2) < 3
                                                                             ORDER BY length(name), name LIMIT ?5)
                                                                           WHERE instr(lower(name), lower(?2))
                                                                           LIMIT ?6))
                                        AND id != ?1
                                        AND (id = ?2 OR invite_code = lower(?2) OR instr(lower(name), lower(?2)))
                                      ORDER BY id != ?2, length(name), name LIMIT ?6)",
                                   {searcher, text, phrase, kMatchesRead, kShortestNamesRead, kMaxSearchResults})) {
    WriteUser(users.emplace_back(), row, 0);
  }
  return users;
}

void Accounts::UpdateDetail(const PlayerId& player, const Table& request) {
  Table changes = Table::object();
  for (const auto& [key, example] : kReportedDetail.items()) {
    if (request.contains(key)) changes[key] = CheckedValue(request, key, example);
  }
  m_Db.Run("UPDATE players SET detail = json_patch(detail, ?) WHERE id = ?", {changes.dump(), player});
}

void Accounts::ChangeBaseInfo(const PlayerId& player, const Table& request) {
  const int64_t change = IntegerOf(request, "ChangeType");
  if (change == kChangeName) {
    m_Db.Run("UPDATE players SET name = ? WHERE id = ?", {TextOf(request, "Vlaue", kMaxNameBytes), player});
  } else if (change == kChangeHeadPicture) {
    m_Db.Run("UPDATE players SET head_picture = ? WHERE id = ?", {HeadPictureOf(request, "Vlaue"), player});
  } else {
    throw Refusal{};
  }
}

bool Accounts::AddLike(const PlayerId& admirer, const PlayerId& liked, Time now) {
  RequireKnown(liked);
  m_Db.Run("DELETE FROM likes_given WHERE day < ?", {Day(now)});
  if (!m_Db.Run("INSERT OR IGNORE INTO likes_given VALUES (?, ?, ?)", {admirer, liked, Day(now)})) return false;
  m_Db.Run("UPDATE players SET likes = likes + 1 WHERE id = ?", {liked});
  return true;
}

void Accounts::RecordPurchase(const PlayerId& player, const Table& request, Time now) {
  m_Db.Run("INSERT INTO purchases VALUES (?, ?, ?, ?)",
           {player, TextOf(request, "Type"), TextOf(request, "Goodsid"), Seconds(now)});
  // The oldest goes as each one past the share comes, so that a player's record never grows beyond it.
  if (m_Db.First("SELECT count(*) FROM purchases WHERE player = ?", {player})->Int(0) > kPurchasesKept) {
    m_Db.Run("DELETE FROM purchases WHERE rowid = (SELECT min(rowid) FROM purchases WHERE player = ?)", {player});
  }
}

PlayerId Accounts::RedeemInviteCode(const PlayerId& player, const std::string& code) {
  const PlayerId inviter = Find("SELECT id FROM players WHERE invite_code = ?", code).Text(0);
  if (!m_Db.Run("UPDATE players SET inviter = ?1 WHERE id = ?2 AND id != ?1 AND inviter = ''", {inviter, player})) {
    throw Refusal{};
  }
  m_Db.Run("INSERT INTO invites VALUES (?, ?, NULL)", {player, inviter});
  return inviter;
}

int64_t Accounts::TakeInviteRewards(const PlayerId& player, Time now) {
  // Those counted before invitations waited for play.
  const int64_t earlier = Find("SELECT invite_rewards FROM players WHERE id = ?", player).Int(0);
  if (earlier > 0) m_Db.Run("UPDATE players SET invite_rewards = 0 WHERE id = ?", {player});
  const int64_t today = Day(now);
  const int64_t given =
      m_Db.First("SELECT count(*) FROM invites WHERE inviter = ? AND rewarded = ?", {player, today})->Int(0);
  if (given >= kMostInviteRewardsInADay) return earlier;
  // The invitees who have played, as the bingos counted here or the cards that the game reports show.
  const int64_t earned = m_Db.Run(R"(UPDATE invites SET rewarded = ?2 WHERE invitee IN (
                                       SELECT invitee FROM invitees_played AS played JOIN invites USING (invitee)
                                       WHERE played.inviter = ?1 AND rewarded IS NULL
                                       ORDER BY played.rowid LIMIT ?3))",
                                  {player, today, kMostInviteRewardsInADay - given});
  m_Db.Run(
      "DELETE FROM invitees_played WHERE invitee IN (SELECT invitee FROM invites WHERE inviter = ? AND rewarded = ?)",
      {player, today});
  return earlier + earned;
}

PlayerId Accounts::WaitingInviter(const PlayerId& player) {
  const std::optional<Row> invite =
      m_Db.First("SELECT inviter FROM invites WHERE invitee = ? AND rewarded IS NULL", {player});
  return invite ? invite->Text(0) : PlayerId();
}

Row Accounts::Find(Sql sql, const std::string& key) {
  std::optional<Row> row = m_Db.First(sql, {key});
  if (!row) throw Refusal{NetworkCode::NotFindUserCode};
  return std::move(*row);
}

}  // namespace server
