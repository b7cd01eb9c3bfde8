#include "server/game_service.h"

#include <array>
#include <nlohmann/json.hpp>

#include "net/wire.h"
#include "server/log.h"

namespace server {
namespace {

const Table kNoKeys = Table::object();

enum ContentType : int { LikeNotice = 11, ChatLine = 12 };

SteadyTime Now() { return std::chrono::steady_clock::now(); }

/// The game sends these from the lobby and from nowhere else.
bool ComesFromLobby(int id) {
  return id == BingoNetPrt::GetPlayerFriends || id == BingoNetPrt::GetRankList || id == BingoNetPrt::PlayerGetRankRward;
}

std::string Encoded(const Table& body) {
  // A list reply is written out already.
  std::string text = body.is_null()     ? ""
                     : body.is_binary() ? std::string(body.get_binary().begin(), body.get_binary().end())
                                        : body.dump();
  if (text.size() > kMaxMessageText) throw std::length_error("the reply does not fit in a frame");
  return text;
}

/// {"Code": code}, written out once for each code: a flood past its rate is refused message by message.
std::string CodeOnly(int code) {
  static const std::array<std::string, 8> kWritten = [] {
    std::array<std::string, 8> written;
    for (size_t code = 0; code < written.size(); ++code) written[code] = Table{{"Code", code}}.dump();
    return written;
  }();
  return code >= 0 && size_t(code) < kWritten.size() ? kWritten[code] : Encoded({{"Code", code}});
}

void Refuse(Session& session, int id, const Refusal& refusal) {
  // The game takes a message 21 from the server for news that its player was liked (it counts likes from their
  // notices, once a day for each admirer), so a refused like gets no reply. Only bad JSON, which the game never sends,
  // is answered.
  if (id == BingoNetPrt::LikeOtherPlayer && refusal.code != NetworkCode::JosnErrorCode) return;
  session.Send(id, refusal.reply.empty() ? CodeOnly(refusal.code) : refusal.reply);
}

void Refuse(Session& session, int id, int code) { Refuse(session, id, Refusal{code}); }

/// What tells the sender of a gift, a request or an answer whether it was stored. It has no "Msg", so no game takes
/// it for a message pushed to it.
Table Receipt(int code, const Table& request, const std::string& messageId) {
  return {{"Code", code},
          {"Target", TextOf(request, "Target")},
          {"Contenttype", IntegerOf(request, "Contenttype")},
          {"Id", messageId}};
}

}  // namespace

bool GameService::Handle(Session& session, int id, std::string_view text) {
  // A heartbeat shares the rate of the others, so that a flood of them takes no more of the thread than any other.
  if (!m_Quotas.MayHandle(session.quota, session.address, Now())) {
    Refuse(session, id, NetworkCode::FailCode);
    return false;
  }
  Serve(session, id, text);
  return true;
}

void GameService::Serve(Session& session, int id, std::string_view text) {
  if (id == BingoNetPrt::HeartBet) return session.Send(id, "");
  m_Pushes.clear();
  m_Social.TakeRefusals();  // Those of a message whose transaction was undone.
  std::string reply;
  try {
    const Table request = ParseBody(text);
    m_Db.Transaction([&] { reply = Encoded(Answer(session, id, request)); });
    for (const auto& [sender, refusal] : m_Social.TakeRefusals()) {
      Push(sender, BingoNetPrt::PlayerMessage, {{"Msg", Table::parse(refusal)}});
    }
  } catch (const Refusal& refusal) {
    return Refuse(session, id, refusal);
  } catch (const std::exception& error) {
    LogError("message {} failed: {}", id, error.what());
    return Refuse(session, id, NetworkCode::OtherErrorCode);
  }
  m_Quotas.ChargeReply(session.address, reply.size(), Now());
  if (!reply.empty()) session.Send(id, reply);
  for (const Outgoing& push : m_Pushes) push.to->Send(push.id, push.text);
}

void GameService::LogOut(Session& session) {
  m_Online.erase(session.player);
  session.player.clear();
  session.inRoom = false;
  session.inLobby = false;
}

Table GameService::Answer(Session& session, int id, const Table& request) {
  const Time now = std::chrono::system_clock::now();
  if (id == BingoNetPrt::Register) {
    return m_Accounts.Register(request, now,
                               [&] { return m_Quotas.MayCreateAccount(session.quota, session.address, Now()); });
  }
  if (id == BingoNetPrt::Login) return LogIn(session, request, now);
  if (id == BingoNetPrt::ReConnectServer) {
    Attach(session, m_Accounts.Authenticate(request));
    m_Accounts.NoteVisit(session.player, now);
    return Success(kNoKeys);
  }
  if (session.player.empty()) throw Refusal{};
  if (ComesFromLobby(id)) {
    session.inLobby = true;
    PushInviteRewards(session.player, now);
  }
  return AnswerPlayer(session, id, request, now);
}

Table GameService::AnswerPlayer(Session& session, int id, const Table& request, Time now) {
  const PlayerId player = session.player;
  switch (id) {
    // Questions.
    case BingoNetPrt::GetPlayerDetail: return Success({{"Msgs", m_Social.Profile(player, TextOf(request, "GameId"))}});
    case BingoNetPrt::GetRankList: return Success(m_Boards.Standings(player, IntegerOf(request, "RankType"), now));
    case BingoNetPrt::PlayerGetRankRward: return Success({{"Msg", m_Boards.TakeRewards(player, now)}});
    case BingoNetPrt::GetPlayerFriends: return ListReply(m_Social.Friends(player));
    case BingoNetPrt::GetPlayerAllMessage: return ListReply(m_Social.Inbox(player));
    case BingoNetPrt::SearchPlayer: return ListReply(m_Accounts.Search(player, TextOf(request, "Msg")));
    case BingoNetPrt::PlayerChangeRelation: return Success(m_Social.ChangeRelation(player, request, now));
    case BingoNetPrt::ComitFirendInviteCode: {
      const PlayerId inviter = m_Accounts.RedeemInviteCode(player, TextOf(request, "InviteCode"));
      PushInviteRewards(inviter, now);
      return Success({{"FridendId", inviter}});
    }

    // These are pushed to other players under the same id, so the sender would take a reply for a push. A receipt has
    // no "Msg", so it is not taken for one.
    case BingoNetPrt::PlayerMessage: return PostMessage(player, request, now);
    case BingoNetPrt::LikeOtherPlayer: Like(player, TextOf(request, "Msg"), now); return nullptr;
    case BingoNetPrt::HavePlayerGetBingo:
      // It reaches everyone in a room, as a message to each of them.
      m_Quotas.Require(player, Quotas::Message, Now());
      AnnounceBingo(player);
      return nullptr;

    // Reports, which are only acknowledged. The detail and the events tell of the first round played, which earns
    // the player's inviter a reward.
    case BingoNetPrt::UpdatePlayerDetail:
      m_Accounts.UpdateDetail(player, request);
      PushInviteRewards(m_Accounts.WaitingInviter(player), now);
      break;
    case BingoNetPrt::PlayerChangeBaseInfo: m_Accounts.ChangeBaseInfo(player, request); break;
    case BingoNetPrt::PlayerChargeRecoder:
      m_Quotas.Require(player, Quotas::Purchase, Now());
      m_Accounts.RecordPurchase(player, request, now);
      break;
    case BingoNetPrt::PlayerEventSync:
      ReportEvent(player, request, now);
      PushInviteRewards(m_Accounts.WaitingInviter(player), now);
      break;
    case BingoNetPrt::PlayerOpretionMessage: m_Social.DealWithMessage(player, request, now); break;
    case BingoNetPrt::PlayerInGameStateChange:
      session.inRoom = IntegerOf(request, "Code") == 1;
      session.inLobby = false;  // Leaving a room leads to its results, and maybe to the next round.
      break;
    case BingoNetPrt::LoginOut: LogOut(session); break;
    default: throw Refusal{};
  }
  return Success(kNoKeys);
}

Table GameService::LogIn(Session& session, const Table& request, Time now) {
  const PlayerId player = m_Accounts.Authenticate(request);
  m_Accounts.NoteVisit(player, now);
  Table profile = m_Social.Profile(player, player);
  profile.front()["Uniqueid"] = TextOf(request, "UniqueId");
  Attach(session, player);
  session.inLobby = true;
  return Success({{"Msgs", profile}});
}

void GameService::Attach(Session& session, const PlayerId& player) {
  LogOut(session);
  if (m_Online.contains(player)) {
    Push(player, BingoNetPrt::ForceOfflinePlayer, kNoKeys);
    LogOut(*m_Online.at(player));
  }
  session.player = player;
  m_Online[player] = &session;
}

void GameService::ReportEvent(const PlayerId& player, const Table& request, Time now) {
  // What the other events count arrives with the detail too.
  if (TextOf(request, "EventType") == "WinBingo") m_Boards.AddBingos(player, DecimalOf(request, "EventData"), now);
}

Table GameService::PostMessage(const PlayerId& sender, const Table& request, Time now) {
  const PlayerId addressee = TextOf(request, "Target");
  const int64_t contentType = IntegerOf(request, "Contenttype");
  const std::optional<std::string> messageId = Social::IdOf(request);
  const std::optional<std::string> copyKey = Social::CopyKeyOf(request);
  // A copy sent again after its receipt was lost: the sender's rates were charged for the first.
  if (copyKey && m_Social.IsCopy(sender, addressee, contentType, *copyKey, now)) {
    return Receipt(NetworkCode::SuccessCode, request, *messageId);
  }
  try {
    m_Quotas.Require(sender, Quotas::Message, Now());
    if (contentType == ChatLine) m_Quotas.Require(sender, Quotas::ChatLine, Now());
    if (contentType == LikeNotice) m_Quotas.Require(sender, Quotas::Like, Now());
    Push(addressee, BingoNetPrt::PlayerMessage, {{"Msg", m_Social.Post(sender, addressee, request, now)}});
  } catch (const Refusal&) {
    if (!messageId) throw;
    throw Refusal{NetworkCode::FailCode, Encoded(Receipt(NetworkCode::FailCode, request, *messageId))};
  }
  return messageId ? Receipt(NetworkCode::SuccessCode, request, *messageId) : Table();
}

void GameService::Like(const PlayerId& admirer, const PlayerId& liked, Time now) {
  if (liked == admirer) throw Refusal{};
  m_Quotas.Require(admirer, Quotas::Like, Now());
  if (m_Accounts.AddLike(admirer, liked, now)) Push(liked, BingoNetPrt::LikeOtherPlayer, kNoKeys);
}

void GameService::AnnounceBingo(const PlayerId& winner) {
  const Table user = m_Accounts.User(winner);
  const Table summary = {{"UniqueId", ""},
                         {"GameId", winner},
                         {"Name", user["Name"]},
                         {"HeadPic", user["Headpicpath"]},
                         {"UserType", user["Usertype"]}};
  const std::string text = Encoded(Success({{"Msg", summary}}));
  for (const auto& [player, session] : m_Online) {
    if (session->inRoom && player != winner) m_Pushes.push_back({session, BingoNetPrt::HavePlayerGetBingo, text});
  }
}

void GameService::PushInviteRewards(const PlayerId& player, Time now) {
  if (!m_Online.contains(player) || !m_Online.at(player)->inLobby) return;
  for (int64_t left = m_Accounts.TakeInviteRewards(player, now); left > 0; --left) {
    Push(player, BingoNetPrt::GetInivtReward, kNoKeys);
  }
}

void GameService::Push(const PlayerId& player, int id, const Table& keys) {
  if (m_Online.contains(player)) m_Pushes.push_back({m_Online.at(player), id, Encoded(Success(keys))});
}

}  // namespace server
