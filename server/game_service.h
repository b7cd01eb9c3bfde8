#pragma once

#include <map>

#include "server/leaderboards.h"
#include "server/quotas.h"
#include "server/social.h"

namespace server {

/// One connection, as the service sees it.
class Session {
 public:
  virtual ~Session() = default;
  /// Never blocks, and never calls back into the service.
  virtual void Send(int id, const std::string& text) = 0;

  /// Where it comes from: a machine of its own, as far as the server can tell.
  std::string address;
  /// Empty until a login or reconnect succeeds.
  PlayerId player;
  bool inRoom = false;
  /// Only the lobby pays an invite reward out, so one is pushed only while the game is known to be there.
  bool inLobby = false;
  ConnectionQuota quota;
};

/// Answers the game's messages. Each runs in one transaction, and whatever it sends leaves after the commit.
/// One thread only.
class GameService {
 public:
  explicit GameService(Database& database, AccountLimits newAccounts = {}) : m_Db(database), m_Quotas(newAccounts) {}

  /// False when the message was refused for the rate of its connection or address, so that the connection may wait
  /// for the rate to refill before it reads on.
  bool Handle(Session& session, int id, std::string_view text);
  /// Also to be called before a session is destroyed.
  void LogOut(Session& session);

 private:
  struct Outgoing {
    Session* to;
    int id;
    std::string text;
  };

  /// Answers a message that its rates allow.
  void Serve(Session& session, int id, std::string_view text);
  /// These return the reply, or null for none.
  Table Answer(Session& session, int id, const Table& request);
  Table AnswerPlayer(Session& session, int id, const Table& request, Time now);
  Table LogIn(Session& session, const Table& request, Time now);

  void Attach(Session& session, const PlayerId& player);
  void ReportEvent(const PlayerId& player, const Table& request, Time now);
  /// The receipt, when the message's content has an id.
  Table PostMessage(const PlayerId& sender, const Table& request, Time now);
  void Like(const PlayerId& admirer, const PlayerId& liked, Time now);
  void AnnounceBingo(const PlayerId& winner);
  void PushInviteRewards(const PlayerId& player, Time now);
  /// Nothing is sent to a player who is offline.
  void Push(const PlayerId& player, int id, const Table& keys);

  Database& m_Db;
  Quotas m_Quotas;
  Accounts m_Accounts{m_Db};
  Social m_Social{m_Db, m_Accounts};
  Leaderboards m_Boards{m_Db, m_Accounts};
  std::map<PlayerId, Session*> m_Online;
  std::vector<Outgoing> m_Pushes;
};

}  // namespace server
