#pragma once

#include <algorithm>
#include <map>

#include "core/date_time.h"
#include "core/singleton.h"
#include "data/player_data.h"

/// What one player sent to another: a request, a gift, an answer, a like or a chat line.
struct PlayerMessageItem {
  /// From the server's {"Msg", "UserInfo"}; nothing for what is no table. Missing numbers are -1.
  static std::optional<PlayerMessageItem> HashToMessageItem(const Json& package);

  int64_t id = -1;
  /// The message's key everywhere in the game.
  int64_t msgId = -1;
  /// Game ids.
  std::string send;
  std::string target;
  /// The state, kind and content type are those of `ConstDefine`.
  int state = -1;
  int type = -1;
  int ContentType = -1;
  std::string Content;
  /// UTC.
  DateTime time;
  std::optional<PlayerData> sendPlayer;
  Json sendPlayerHashData;
};

/// The messages that wait for the player, in memory only. Until the server has sent them, it takes none.
class PlayerMsgManger : public SingleSysObj<PlayerMsgManger> {
 public:
  bool initd() const { return m_Loaded; }
  void MarkLoaded() { m_Loaded = true; }
  /// Empties and unloads it, as a change of account does.
  void Clearn();

  /// Takes the server's packages, and sorts the whole box by time.
  void AddMessages(const Json& packages);
  /// Puts it first, whatever its time.
  void AddMessage(const PlayerMessageItem& message);
  void RemoveMessage(int64_t msgId);

  /// The newest first.
  std::vector<PlayerMessageItem> GetAllMessages() const;
  int GetMessageCount() const { return static_cast<int>(messageIds.size()); }
  bool Contains(int64_t msgId) const { return allMessages.contains(msgId); }
  /// Whether any message is such.
  template <class Predicate>
  bool Holds(Predicate matches) const {
    return std::ranges::any_of(allMessages, [&](const auto& entry) { return matches(entry.second); });
  }

  // For the badges of the lobby and of the friends window.
  bool haveNewMessage = false;
  bool haveChatMessage = false;

 private:
  void Init() override;
  bool Insert(const PlayerMessageItem& message);

  std::map<int64_t, PlayerMessageItem> allMessages;
  std::vector<int64_t> messageIds;
  bool m_Loaded = false;
};

/// The latest messages that have been acted on. The server sends a message until it hears that it was dealt with, so
/// one may come again: in a list that was under way, or at the next login when the link broke.
namespace HandledMessages {

bool Contains(const PlayerMessageItem& message);
/// Remembers it, tells the server its new `state`, and takes it out of the box.
void Close(const PlayerMessageItem& message, int state);
/// Only remembers it, to be saved with the store's next save.
void Remember(const PlayerMessageItem& message);
/// What tells one message from every other, also from one of a server that has started afresh.
std::string MarkOf(const PlayerMessageItem& message);

}  // namespace HandledMessages
