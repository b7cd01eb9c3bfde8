#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/database.h"
#include "server/rate.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class LimitedHttpServer;
struct UploadKind;

/// A player picks a photo now and then, and may try a few in a row. These rates are kept for each player and address.
inline constexpr RateLimit kPhotoUploads{5, 1.0 / 60};
/// The game uploads its puzzles when one changes, which takes a round at least.
inline constexpr RateLimit kPuzzleUploads{20, 0.1};
/// All uploads kept together: the largest photo and puzzles of more than two hundred players.
inline constexpr int64_t kMaxStoredUploadBytes = int64_t{1} << 30;
/// Accounts made in bulk never come back, while a player does within days. Until an account has logged in again a day
/// or more after it was made, it is a newcomer: its uploads are kept this long from when it registered, and they share
/// a part of the room with those of the other newcomers, so that the rest stays for the players who come back.
inline constexpr std::chrono::hours kNewcomersUploadsKept{24 * 7};
inline constexpr int64_t kNewcomersShareOfRoom = 4;

struct WebSettings {
  /// The folder of the file service; empty for none.
  std::filesystem::path files;
  /// The newest version of the game.
  std::string appVersion = "1.0.0";
  /// The share of installs that skip the offer wall.
  int offerWallSkipPercent = 0;
  /// How long a client may be silent, or lag, before it is dropped.
  std::chrono::milliseconds patience = std::chrono::seconds(5);
  /// How long the head of a request may take.
  std::chrono::milliseconds headTime = std::chrono::seconds(2);
  /// What all uploads together may keep; the newcomers' share is a part of it.
  int64_t uploadRoom = kMaxStoredUploadBytes;
};

/// The web commands, chosen by the header "cmd", and the file service. It serves from its creation to its destruction.
/// Uploads are refused with 429 past their rates and 507 past the room they have; a busy server answers 503.
class WebServer {
 public:
  /// Port 0 is any free one. Throws when it cannot listen.
  WebServer(Database& database, WebSettings settings, const std::string& address, int port);
  ~WebServer();

  int Port() const { return m_Port; }
  /// How many uploads hold a place for their bodies now: for a watch on the server's load.
  size_t UploadsUnderway();

 private:
  /// The bytes that a player keeps, shared by all that download them at once. Empty when there are none.
  using Shared = std::shared_ptr<const std::string>;

  void Download(const httplib::Request& request, httplib::Response& response);
  /// Answers with the bytes, or the range of them that the request asks for.
  void Send(httplib::Response& response, Shared bytes, const char* type) const;
  void Upload(const httplib::Request& request, httplib::Response& response);
  /// Refuses what the game never sends and the library does not bound: it limits only a body of declared length. Runs
  /// before a body is read, which waits for a place. Returns whether it answered.
  bool Screen(const httplib::Request& request, httplib::Response& response);
  /// Whether an upload names a player that the server knows, or no player, as the other commands do. The player's
  /// rate is charged only once something is stored for them.
  bool NamesAKnownPlayer(const httplib::Request& request);
  /// In a transaction: the status that refuses storing these bytes for the player for want of room, or 0 to store
  /// them.
  int RefusalToStore(const UploadKind& kind, const std::string& player, size_t size);
  /// Takes one upload from the rate of the address and player, or returns false when it is spent. Charged before the
  /// transaction, outside the database's lock, and given back when nothing is stored.
  bool ChargeUpload(const UploadKind& kind, const std::string& rateKey);
  void RefundUpload(const UploadKind& kind, const std::string& rateKey);
  /// In a transaction. Forgets, now and then, the uploads of the newcomers who registered too long ago and never came
  /// back.
  void ExpireNewcomersUploads();
  void ServeFile(const httplib::Request& request, httplib::Response& response) const;
  /// In a transaction, so that no upload comes between reading the bytes and sharing them.
  Shared Stored(const UploadKind& kind, const std::string& player);

  Database& m_Db;
  WebSettings m_Settings;
  std::unique_ptr<LimitedHttpServer> m_Http;
  std::mutex m_RatesLock;
  KeyedRates<2> m_UploadRates{{kPhotoUploads, kPuzzleUploads}};  // Under its lock.
  // These are used only in transactions, which the database runs one at a time.
  std::map<std::pair<std::string, std::string_view>, std::weak_ptr<const std::string>> m_Shared;
  std::chrono::system_clock::time_point m_NextExpiry{};
  int m_Port = 0;
  std::jthread m_Thread;
};

}  // namespace server
