#pragma once

#include <optional>

#include "server/accounts.h"

namespace server {

/// A player's messages that wait for their addressees. Chat lines to a player who is online are read at once, so only
/// gifts, requests and lines to players who stay away add up, and no player has this many friends to send them to.
/// Answers are not among them: each stands in for a gift or request that its addressee put in.
inline constexpr int64_t kMaxWaitingFromSender = 200;
/// Of those, the requests for gifts: they cost nothing to make, so that no friend who never answers can fill the share
/// that gifts and answers, which are owed, need.
inline constexpr int64_t kMaxRequestsFromSender = 50;
/// The messages from players who are not among the addressee's friends that one inbox holds: a few friend requests,
/// likes and lines of chat. Friends' messages always find room.
inline constexpr int64_t kStrangersShareOfInbox = 50;
inline constexpr int64_t kMostFromOneStranger = 5;
/// What all the waiting messages may take of the disk. Past half of it, new accounts' messages are refused, and past
/// three quarters, those of senders who have more than `kLargeSender` waiting: a game's gifts and lines take far less.
inline constexpr int64_t kMaxWaitingBytes = 256 << 20;
inline constexpr int64_t kLargeSender = 64 << 10;
/// The messages of an account that has not come back since its first day go after this.
inline constexpr std::chrono::days kNewcomersMessagesKept{7};
/// How long the id of a gift, a request or an answer is remembered, so that a copy of it is stored once.
inline constexpr std::chrono::days kIdsKept{30};
/// The ids remembered for one sender: far more than a month of a game's gifts.
inline constexpr int64_t kMostIdsOfSender = 2000;

/// Friendships, the messages between players, and what one player may see of another.
class Social {
 public:
  Social(Database& database, Accounts& accounts, int64_t maxWaitingBytes = kMaxWaitingBytes)
      : m_Db(database), m_Accounts(accounts), m_MaxWaitingBytes(maxWaitingBytes) {}

  /// The user table and the detail table of `player`, as far as `viewer` may see them.
  Table Profile(const PlayerId& viewer, const PlayerId& player);
  /// The friends' user tables, with their e-mails, written out.
  std::vector<std::string> Friends(const PlayerId& player);
  /// Accepts or rejects the other player's request, or ends the friendship. Returns the reply's keys.
  Table ChangeRelation(const PlayerId& player, const Table& request, Time now);

  /// The `id` in a message's content, if it has one.
  static std::optional<std::string> IdOf(const Table& request);
  /// What tells a copy of a message from another one: its `id`, and for an answer that has one its `answerId` too, so
  /// that two devices' answers to one gift are two answers.
  static std::optional<std::string> CopyKeyOf(const Table& request);
  /// Whether a gift, request or answer with this id from the sender to the addressee has been stored already.
  bool IsCopy(const PlayerId& sender, const PlayerId& addressee, int64_t contentType, const std::string& id, Time now);
  /// Stores a message, and returns it as its addressee will get it.
  Table Post(const PlayerId& sender, const PlayerId& addressee, const Table& request, Time now);
  /// The waiting messages written out, the oldest first, so that a list cut short holds none back for good, and one
  /// more than a reply can hold.
  std::vector<std::string> Inbox(const PlayerId& player);
  void DealWithMessage(const PlayerId& player, const Table& request, Time now);
  /// The refusals stored in their addressees' names since the last call, each with the player it is for and the
  /// message package, as JSON text, that is pushed to them.
  std::vector<std::pair<PlayerId, std::string>> TakeRefusals();

 private:
  bool AreFriends(const PlayerId& one, const PlayerId& other);
  bool MayPost(const PlayerId& sender, const PlayerId& addressee, int64_t contentType);
  /// Removes the waiting request or gift that an answer answers: each is answered once, and only with its own items.
  void TakeAnswered(const PlayerId& sender, const PlayerId& addressee, int64_t answerType, const Table& answer);
  /// Refuses a grant that would take the player who asked past what they can hold, as they last reported it.
  void RequireRoomToHold(const PlayerId& asker, const Table& items);
  /// A gift or request left without its answer: its sender is told, in its addressee's name, that it was refused.
  void RefuseUnanswered(const Row& message, Time now);
  /// Refuses a message that would overfill its sender's share of the disk or its addressee's inbox.
  void RequireRoom(const PlayerId& sender, const PlayerId& addressee, int64_t bytes);
  /// Removes, now and then, the messages of accounts that never came back.
  void ExpireNewcomersMessages(Time now);
  void RememberId(const PlayerId& sender, const PlayerId& addressee, int64_t contentType, const std::string& id,
                  Time now);
  /// Removes the friend request, which must exist.
  void TakeRequest(const PlayerId& sender, const PlayerId& addressee);
  Table UserSeenBy(const PlayerId& viewer, const PlayerId& player);
  Table Package(const Row& message);

  Database& m_Db;
  Accounts& m_Accounts;
  int64_t m_MaxWaitingBytes;
  Time m_NextExpiry{};
  std::vector<std::pair<PlayerId, std::string>> m_Refusals;
};

}  // namespace server
