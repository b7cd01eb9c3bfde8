/*
 * Runs statements on one SQLite connection and keeps its write-ahead log short. `Query`, `First`
 * and `Run` all go through `Each`, which takes a prepared statement from the cache, binds, steps
 * and resets it. `Transaction` holds the lock from BEGIN to the end and, on failure, rolls back
 * the file and then the changes registered with `OnRollback`. The statement methods take no lock
 * themselves. After a commit, `OnCommit` looks at the size of the log and either wakes the
 * checkpointer or empties the log on the spot.
 */
#include "server/database.h"

#include <sqlite3.h>

#include <fmt/core.h>

#include <stdexcept>
#include <thread>

namespace server {
namespace {

/// The connection's settings. SQLite changes some of them only outside a transaction.
constexpr const char* kSettings = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  PRAGMA foreign_keys = ON;
  PRAGMA busy_timeout = 1000;
  PRAGMA cache_size = -32768; -- 32 MiB, so that the indexes that the lists and boards read stay in memory
)";

/// The tables, and what a file from before each of them needs. It runs whole in one transaction at every opening, so
/// that a server killed while it upgrades a file leaves it as it was, to be upgraded again at the next start.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS players (
    id             TEXT PRIMARY KEY,
    secret_hash    BLOB NOT NULL UNIQUE,
    invite_code    TEXT NOT NULL UNIQUE,
    name           TEXT NOT NULL,
    head_picture   TEXT NOT NULL,
    email          TEXT NOT NULL,
    user_type      INTEGER NOT NULL,
    registered     INTEGER NOT NULL,            -- seconds since 1970
    inviter        TEXT NOT NULL DEFAULT '',
    invite_rewards INTEGER NOT NULL DEFAULT 0,  -- earned, and not yet pushed
    likes          INTEGER NOT NULL DEFAULT 0,
    bingos         INTEGER NOT NULL DEFAULT 0,
    detail         TEXT NOT NULL DEFAULT '{}'   -- what the game has reported, as JSON
  );

  -- A friendship is two rows, one for each side.
  CREATE TABLE IF NOT EXISTS friends (
    player TEXT NOT NULL REFERENCES players,
    friend TEXT NOT NULL REFERENCES players,
    PRIMARY KEY (player, friend)
  );

  -- A message stays until its addressee has dealt with it.
  CREATE TABLE IF NOT EXISTS messages (
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    sender       TEXT NOT NULL REFERENCES players,
    addressee    TEXT NOT NULL REFERENCES players,
    kind         INTEGER NOT NULL,
    content_type INTEGER NOT NULL,
    content      TEXT NOT NULL,
    sent         INTEGER NOT NULL               -- nanoseconds since 1970
  );
  CREATE INDEX IF NOT EXISTS messages_by_addressee ON messages (addressee);
  CREATE INDEX IF NOT EXISTS messages_by_sender ON messages (sender);
  CREATE INDEX IF NOT EXISTS messages_by_time ON messages (sent);

  -- The messages and bytes waiting from each sender, and under '' from all of them. The triggers keep it; a file
  -- from before it had messages counts them once.
  CREATE TABLE IF NOT EXISTS waiting (
    sender   TEXT PRIMARY KEY,
    messages INTEGER NOT NULL,
    bytes    INTEGER NOT NULL
  );
  INSERT INTO waiting SELECT sender, count(*), sum(length(CAST(content AS BLOB))) FROM messages
    WHERE NOT EXISTS (SELECT 1 FROM waiting WHERE sender = '') GROUP BY sender;
  INSERT OR IGNORE INTO waiting SELECT '', count(*), coalesce(sum(length(CAST(content AS BLOB))), 0) FROM messages;
  CREATE TRIGGER IF NOT EXISTS waiting_grows AFTER INSERT ON messages BEGIN
    INSERT INTO waiting VALUES (new.sender, 1, length(CAST(new.content AS BLOB)))
      ON CONFLICT DO UPDATE SET messages = messages + 1, bytes = bytes + excluded.bytes;
    UPDATE waiting SET messages = messages + 1, bytes = bytes + length(CAST(new.content AS BLOB)) WHERE sender = '';
  END;
  CREATE TRIGGER IF NOT EXISTS waiting_shrinks AFTER DELETE ON messages BEGIN
    UPDATE waiting SET messages = messages - 1, bytes = bytes - length(CAST(old.content AS BLOB))
      WHERE sender IN (old.sender, '');
    DELETE FROM waiting WHERE sender = old.sender AND messages = 0;
  END;

  -- The ids of the gifts, requests and answers stored lately, so that a copy sent again is known.
  CREATE TABLE IF NOT EXISTS message_ids (
    sender       TEXT NOT NULL,
    addressee    TEXT NOT NULL,
    content_type INTEGER NOT NULL,
    id           TEXT NOT NULL,
    stored       INTEGER NOT NULL,              -- nanoseconds since 1970
    PRIMARY KEY (sender, addressee, content_type, id)
  );
  CREATE INDEX IF NOT EXISTS message_ids_by_time ON message_ids (stored);
  CREATE INDEX IF NOT EXISTS message_ids_by_sender ON message_ids (sender, stored);

  -- Accounts that have not come back since the day they were made.
  CREATE TABLE IF NOT EXISTS newcomers (
    player     TEXT PRIMARY KEY REFERENCES players,
    registered INTEGER NOT NULL                 -- seconds since 1970
  );
  CREATE INDEX IF NOT EXISTS newcomers_by_time ON newcomers (registered);

  -- The likes counted, one a day (UTC, counted from 1970) from each admirer.
  CREATE TABLE IF NOT EXISTS likes_given (
    admirer TEXT NOT NULL,
    liked   TEXT NOT NULL,
    day     INTEGER NOT NULL,
    PRIMARY KEY (admirer, liked, day)
  );
  CREATE INDEX IF NOT EXISTS likes_given_by_day ON likes_given (day);

  -- Each invite code entered since invitations wait for play. The inviter's reward is earned on the day in `rewarded`,
  -- null until the invitee has played and the inviter's share of that day allows it.
  CREATE TABLE IF NOT EXISTS invites (
    invitee  TEXT PRIMARY KEY REFERENCES players,
    inviter  TEXT NOT NULL REFERENCES players,
    rewarded INTEGER
  );
  CREATE INDEX IF NOT EXISTS invites_by_inviter ON invites (inviter, rewarded);

  -- When the rounds that could have paid the bingos a player has reported will have been played.
  CREATE TABLE IF NOT EXISTS bingo_rounds (
    player    TEXT PRIMARY KEY REFERENCES players,
    caught_up INTEGER NOT NULL                  -- nanoseconds since 1970
  );

  CREATE TABLE IF NOT EXISTS scores (
    board    INTEGER NOT NULL,
    period   INTEGER NOT NULL,                  -- its first day, counted from 1970
    player   TEXT NOT NULL REFERENCES players,
    bingos   INTEGER NOT NULL,
    reached  INTEGER NOT NULL,                  -- nanoseconds since 1970; the earlier of two equal scores wins
    rewarded INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (board, period, player)
  );
  CREATE INDEX IF NOT EXISTS scores_by_player ON scores (player, board, period);
  -- A place in a period long over is counted in this order.
  CREATE INDEX IF NOT EXISTS scores_by_place ON scores (board, period, bingos, reached, player);

  CREATE TABLE IF NOT EXISTS purchases (
    player TEXT NOT NULL REFERENCES players,
    type   TEXT NOT NULL,
    goods  TEXT NOT NULL,
    made   INTEGER NOT NULL                     -- seconds since 1970
  );
  CREATE INDEX IF NOT EXISTS purchases_by_player ON purchases (player);

  CREATE TABLE IF NOT EXISTS uploads (
    player TEXT NOT NULL REFERENCES players,
    kind   TEXT NOT NULL,
    bytes  BLOB NOT NULL,
    PRIMARY KEY (player, kind)
  );

  -- The bytes of the uploads kept, under 'all' and under 'newcomers', so that no upload reads all the others to learn
  -- the room left. The triggers keep them; a file from before them has its uploads counted once. An upload that
  -- replaces another is stored with INSERT OR REPLACE, whose deletion fires no trigger, so the one before the insertion
  -- takes the old bytes off.
  CREATE TABLE IF NOT EXISTS upload_room (
    part  TEXT PRIMARY KEY,
    bytes INTEGER NOT NULL
  );
  INSERT OR IGNORE INTO upload_room SELECT 'all', coalesce(sum(length(bytes)), 0) FROM uploads;
  INSERT OR IGNORE INTO upload_room SELECT 'newcomers', coalesce(sum(length(bytes)), 0) FROM uploads
    WHERE player IN (SELECT player FROM newcomers);
  CREATE TRIGGER IF NOT EXISTS upload_replaces BEFORE INSERT ON uploads BEGIN
    UPDATE upload_room
      SET bytes = bytes - coalesce((SELECT length(bytes) FROM uploads WHERE player = new.player AND kind = new.kind), 0)
      WHERE part = 'all' OR (part = 'newcomers' AND EXISTS (SELECT 1 FROM newcomers WHERE player = new.player));
  END;
  CREATE TRIGGER IF NOT EXISTS upload_added AFTER INSERT ON uploads BEGIN
    UPDATE upload_room SET bytes = bytes + length(new.bytes)
      WHERE part = 'all' OR (part = 'newcomers' AND EXISTS (SELECT 1 FROM newcomers WHERE player = new.player));
  END;
  CREATE TRIGGER IF NOT EXISTS upload_changed AFTER UPDATE OF bytes ON uploads BEGIN
    UPDATE upload_room SET bytes = bytes - length(old.bytes) + length(new.bytes)
      WHERE part = 'all' OR (part = 'newcomers' AND EXISTS (SELECT 1 FROM newcomers WHERE player = new.player));
  END;
  CREATE TRIGGER IF NOT EXISTS upload_removed AFTER DELETE ON uploads BEGIN
    UPDATE upload_room SET bytes = bytes - length(old.bytes)
      WHERE part = 'all' OR (part = 'newcomers' AND EXISTS (SELECT 1 FROM newcomers WHERE player = old.player));
  END;
  CREATE TRIGGER IF NOT EXISTS newcomer_joins AFTER INSERT ON newcomers BEGIN
    UPDATE upload_room SET bytes = bytes + (SELECT coalesce(sum(length(bytes)), 0) FROM uploads WHERE player = new.player)
      WHERE part = 'newcomers';
  END;
  CREATE TRIGGER IF NOT EXISTS newcomer_leaves AFTER DELETE ON newcomers BEGIN
    UPDATE upload_room SET bytes = bytes - (SELECT coalesce(sum(length(bytes)), 0) FROM uploads WHERE player = old.player)
      WHERE part = 'newcomers';
  END;

  -- The players' names by the runs of three characters in them, so that a search finds the names that contain a text
  -- without reading every player. Its rowid is the name's length above the 32 bits of the player's rowid, so that the
  -- shortest names come first. The triggers keep it, and a file from before it has its names added once.
  CREATE VIRTUAL TABLE IF NOT EXISTS player_names USING fts5 (name, tokenize = 'trigram');
  INSERT INTO player_names (rowid, name) SELECT (length(name) << 32) + rowid, name FROM players
    WHERE NOT EXISTS (SELECT 1 FROM player_names);
  CREATE TRIGGER IF NOT EXISTS player_named AFTER INSERT ON players BEGIN
    INSERT INTO player_names (rowid, name) VALUES ((length(new.name) << 32) + new.rowid, new.name);
  END;
  CREATE TRIGGER IF NOT EXISTS player_renamed AFTER UPDATE OF name ON players BEGIN
    DELETE FROM player_names WHERE rowid = (length(old.name) << 32) + old.rowid;
    INSERT INTO player_names (rowid, name) VALUES ((length(new.name) << 32) + new.rowid, new.name);
  END;
  -- The shortest names first, for a search of a text too short for `player_names`.
  CREATE INDEX IF NOT EXISTS players_by_name_length ON players (length(name), name);

  -- The invitees who have played and whose inviter's reward is not yet counted, in the order in which they played, so
  -- that counting rewards reads none of those who have not. The triggers keep it, and a file from before it has its
  -- invitees looked at once. A row whose invite is rewarded is left out of the count and removed.
  CREATE TABLE IF NOT EXISTS invitees_played (
    invitee TEXT PRIMARY KEY,
    inviter TEXT NOT NULL
  );
  CREATE INDEX IF NOT EXISTS invitees_played_by_inviter ON invitees_played (inviter);
  INSERT OR IGNORE INTO invitees_played SELECT invitee, invites.inviter FROM invites JOIN players ON id = invitee
    WHERE rewarded IS NULL AND (bingos > 0 OR json_extract(detail, '$.Cardsplayed') > 0)
    ORDER BY invites.rowid;
  CREATE TRIGGER IF NOT EXISTS invitee_plays AFTER UPDATE OF bingos, detail ON players
    WHEN new.bingos > 0 OR json_extract(new.detail, '$.Cardsplayed') > 0 BEGIN
    INSERT OR IGNORE INTO invitees_played SELECT invitee, inviter FROM invites
      WHERE invitee = new.id AND rewarded IS NULL;
  END;
  CREATE TRIGGER IF NOT EXISTS invitee_joins AFTER INSERT ON invites
    WHEN EXISTS (SELECT 1 FROM players WHERE id = new.invitee
                   AND (bingos > 0 OR json_extract(detail, '$.Cardsplayed') > 0)) BEGIN
    INSERT OR IGNORE INTO invitees_played VALUES (new.invitee, new.inviter);
  END;
)";

/// How long a writer that finds the log full waits for the checkpointer to let it empty the log.
constexpr std::chrono::seconds kLongestWaitForCheckpoint{2};

// Binds one argument, with an overload for each kind that `Arguments` can hold. SQLITE_STATIC
// makes SQLite keep the pointer instead of a copy, so the bytes must stay in place until the
// statement has been stepped for the last time. A view whose pointer is null binds NULL, not an
// empty text.
struct Binder {
  int operator()(int64_t number) const { return sqlite3_bind_int64(statement, place, number); }
  int operator()(std::string_view text) const {
    return sqlite3_bind_text64(statement, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  int operator()(Blob blob) const {
    return sqlite3_bind_blob64(statement, place, blob.bytes.data(), blob.bytes.size(), SQLITE_STATIC);
  }

  sqlite3_stmt* statement;
  // SQLite counts parameters from 1.
  int place;
};

// Copies the current row out, since SQLite's own pointers last only until the next step. Whatever
// is not an integer becomes a string: a NULL turns into an empty one, so `Row::Int` on a NULL
// column throws.
Row ReadRow(sqlite3_stmt* statement) {
  Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
      row.values.emplace_back(sqlite3_column_int64(statement, column));
    } else {
      // The pointer is fetched before the length, because fetching it may convert the value and
      // change its size. It is null for an empty value, which the pair of iterators turns into an
      // empty string.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      row.values.emplace_back(std::string(bytes, bytes + sqlite3_column_bytes(statement, column)));
    }
  }
  return row;
}

}  // namespace

// The order matters: the settings need to be outside the transaction that creates the tables, and
// the checkpointer opens the file without creating it, so it comes after both.
Database::Database(const std::string& file, int64_t maxLogBytes)
    : m_Connection(nullptr, sqlite3_close), m_MaxLogBytes(maxLogBytes) {
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open(file.c_str(), &connection);
  // Owned before the result is checked, as a failed opening can still leave a handle, which must
  // be closed and from which `Check` reads the message.
  m_Connection.reset(connection);
  Check(opened);
  Check(sqlite3_exec(connection, kSettings, nullptr, nullptr, nullptr));
  // `sqlite3_exec` stops at the first statement that fails, and the exception from `Check` then
  // makes `Transaction` roll back those before it.
  Transaction([&] { Check(sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr)); });
  // A checkpoint syncs the disk, which can take a busy one half a second: it is left to a thread that answers nobody.
  if (const std::string path = sqlite3_db_filename(connection, "main"); !path.empty()) {
    Check(sqlite3_exec(connection, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr));
    // A log that starts over is cut back to this, so that one burst does not keep its size on the disk.
    const std::string sizeLimit = fmt::format("PRAGMA journal_size_limit = {}", maxLogBytes / 4);
    Check(sqlite3_exec(connection, sizeLimit.c_str(), nullptr, nullptr, nullptr));
    m_PageSize = First("PRAGMA page_size")->Int(0);
    m_Checkpointer = std::make_unique<Checkpointer>(path);
    sqlite3_wal_hook(connection, OnCommit, this);
  }
}

void Database::EmptyLog(sqlite3* connection, const char* name) {
  // After the checkpoint that the checkpointer may be running; if that takes too long, the log is left to it and to
  // later commits.
  const auto deadline = std::chrono::steady_clock::now() + kLongestWaitForCheckpoint;
  // The busy timeout does not cover waiting for another connection's checkpoint: SQLite reports
  // SQLITE_BUSY at once, hence this loop. The attempt comes before the look at the clock, so at
  // least one is made. Any other result ends the loop without an exception, and the log stays as
  // it is.
  while (sqlite3_wal_checkpoint_v2(connection, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Takes the lock that `Transaction` holds, which is not recursive, so calling this from inside one
// would deadlock. Without a checkpointer, as for a database in memory, it does nothing.
void Database::EmptyLog() {
  const std::lock_guard hold(m_Lock);
  if (m_Checkpointer) EmptyLog(m_Connection.get(), "main");
}

// SQLite calls this on the committing thread, before the COMMIT returns and so usually with
// `m_Lock` held by `Transaction`. That is why it uses the static `EmptyLog`, which takes no lock.
int Database::OnCommit(void* database, sqlite3* connection, const char* name, int pages) {
  auto& self = *static_cast<Database*>(database);
  // With pages of 4096 bytes and the default limit of 32 MiB, the checkpointer is woken above 2048
  // pages and the writer empties the log itself above 8192.
  const int64_t bytes = pages * self.m_PageSize;
  if (bytes > self.m_MaxLogBytes) {
    // The checkpointer has fallen behind a flood of writes.
    EmptyLog(connection, name);
  } else if (bytes > self.m_MaxLogBytes / 4) {
    self.m_Checkpointer->Wake();
  }
  // An error returned here would make the COMMIT report failure although its changes are already
  // in the log, and `Transaction` would then undo in memory what the file keeps.
  return SQLITE_OK;
}

// Must not be nested, as the lock is not recursive. If BEGIN fails, the exception leaves before
// the `try`, so nothing is rolled back. An exception from `work` reaches the caller once the file
// and the memory are back as they were.
void Database::Transaction(const std::function<void()>& work) {
  const std::lock_guard hold(m_Lock);
  Run("BEGIN");
  m_Undo.clear();
  try {
    work();
    // Inside the `try`, so that a commit that fails is rolled back and undone like an error in
    // `work`.
    Run("COMMIT");
    m_Undo.clear();
  } catch (...) {
    // After some errors, a full disk among them, SQLite has rolled back by itself.
    if (!sqlite3_get_autocommit(m_Connection.get())) Run("ROLLBACK");
    // Backwards, so that repeated changes unwind: if a value went from 1 to 2 and then to 3, the
    // last entry restores 2 and the first restores 1. The other order would leave 2.
    for (auto undo = m_Undo.rbegin(); undo != m_Undo.rend(); ++undo) (*undo)();
    m_Undo.clear();
    throw;
  }
}

void Database::OnRollback(std::function<void()> undo) {
  // Autocommit is off exactly while a transaction is open. An undo that itself reaches this point
  // adds nothing, as the rollback is over by then, so the list does not change while `Transaction`
  // walks it.
  if (!sqlite3_get_autocommit(m_Connection.get())) m_Undo.push_back(std::move(undo));
}

// The statement is already reset when the rows are returned, so the caller may run the same one
// again while going through them.
std::vector<Row> Database::Query(Sql sql, Arguments arguments) {
  std::vector<Row> rows;
  Each(sql, arguments, [&](const Row& row) {
    rows.push_back(row);
    return true;
  });
  return rows;
}

// `take` is called with the statement still under way, so it must not run the same `Sql`: the
// cache would hand out the same statement, and binding to it would fail. Other statements are
// fine.
void Database::Each(Sql sql, Arguments arguments, const std::function<bool(const Row&)>& take) {
  // The handle's deleter resets the statement instead of destroying it, on an early return and on
  // an exception too. One left unfinished would hold its view of the file open and keep the log
  // from being emptied.
  const Handle<sqlite3_stmt> running(Prepared(sql), sqlite3_reset);
  int place = 0;
  // The first argument goes to place 1, the second to 2. A reset keeps old bindings, whose bytes
  // may be gone by now, so a call has to give all the parameters of its statement.
  for (const auto& argument : arguments) Check(std::visit(Binder{running.get(), ++place}, argument));
  int result = 0;
  while ((result = sqlite3_step(running.get())) == SQLITE_ROW) {
    if (!take(ReadRow(running.get()))) return;
  }
  // The loop ends with SQLITE_DONE, which passes, or with an error, which throws even if rows were
  // already handed out.
  Check(result);
}

// Runs the statement to its end before taking the first row, so one that matches many rows reads
// them all into memory.
std::optional<Row> Database::First(Sql sql, Arguments arguments) {
  std::vector<Row> rows = Query(sql, arguments);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

// The count covers the latest INSERT, UPDATE or DELETE itself and not what its triggers changed:
// storing one message gives 1, though a trigger updates `waiting` as well. After BEGIN or another
// statement that changes no rows, it is still the count from before.
int Database::Run(Sql sql, Arguments arguments) {
  Query(sql, arguments);
  return sqlite3_changes(m_Connection.get());
}

// The cache is keyed by the address of the literal, not by its characters, which is enough because
// a literal stays in place as long as the program runs. The statements are declared after the
// connection and so are finalized before it closes, which `sqlite3_close` requires.
sqlite3_stmt* Database::Prepared(Sql sql) {
  if (!m_Statements.contains(sql.text)) {
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in a text is compiled, so a script such as `kSchema` needs
    // `sqlite3_exec`. A failure throws before anything is cached.
    Check(sqlite3_prepare_v2(m_Connection.get(), sql.text, -1, &statement, nullptr));
    m_Statements.try_emplace(sql.text, statement, sqlite3_finalize);
  }
  return m_Statements.at(sql.text).get();
}

// The message is that of the connection's latest call, so a result has to be checked before the
// next call is made.
void Database::Check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_DONE) return;
  throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(m_Connection.get()));
}

}  // namespace server
