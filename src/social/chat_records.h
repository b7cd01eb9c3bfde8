#pragma once

#include "core/json.h"
#include "data/record_store.h"

/// A chat line that the player has received. It stays on the device until they delete it.
struct ChatMeesageRecder : BingoDataBase {
  static constexpr char dataBaseName[] = "ChatMeesageRecder";

  /// At most so many lines are kept, and so many of one sender, the newest; friends' lines before strangers'.
  static constexpr size_t kMostKept = 500;
  /// While the friend list is unknown, so that a friend's lines are not lost to strangers before it comes.
  static constexpr size_t kMostKeptUnknown = 2 * kMostKept;
  static constexpr size_t kMostKeptOfOne = 50;
  /// A line is no longer.
  static constexpr int kLongest = 1000;

  /// A new unread line; none for a sender without a game id. A longer content is cut.
  static std::shared_ptr<ChatMeesageRecder> Make(const Json& sender, const std::string& content, DateTime sendTime);
  /// Ignored for a sender without a game id.
  static void InserData(const Json& sender, const std::string& content, DateTime sendTime, bool isSave);
  /// Stores lines with one write, then drops the oldest beyond the limits.
  static void InsertAll(const RecordList<ChatMeesageRecder>& lines);
  /// The oldest first.
  static RecordList<ChatMeesageRecder> GetAllChatMessage();
  /// Whether a line is unread; with `notify`, that is also posted on the bus.
  static bool CheckHaveUnReadMessageAndNotifi(bool notify);
  static void RemoveByIndex(int index);
  static void Save();

  /// Takes an `index` that no other record of this run has.
  ChatMeesageRecder() { index = lineIndex++; }

  void ReadLine(ByteBuffer& buffer) override;
  void WriteLine(ByteBuffer& buffer) const override;

  std::string sendgameId() const { return sendPlayerData["Gameid"].Text(); }
  std::string sendName() const { return sendPlayerData["Name"].Text(); }
  std::string sendHeadPicPath() const { return sendPlayerData["Headpicpath"].Text(); }

  /// The sender's user table, as it was then.
  Json sendPlayerData;
  std::string content;
  bool isRead = false;

 private:
  static void KeepWithinLimits();

  static inline int lineIndex = 0;
};
