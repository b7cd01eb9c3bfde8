/*
 * Reads the server's packages into messages, keeps those waiting in a box in memory, and notes in
 * the per-user store which have been acted on. The box is a map from `msgId` to message plus a
 * vector of ids that gives the order. Both must change together, since the sort and
 * `GetAllMessages` look up each listed id with `at`, which throws for one that the map lacks.
 */
#include "social/player_messages.h"

#include <fmt/core.h>

#include "bingo/common_functions.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/json_field.h"

std::optional<PlayerMessageItem> PlayerMessageItem::HashToMessageItem(const Json& package) {
  if (!package.IsObject()) return std::nullopt;
  const Json& fields = package["Msg"];
  PlayerMessageItem item;
  ReadJsonField(fields, "Id", item.id);
  ReadJsonField(fields, "Msgid", item.msgId);
  ReadJsonField(fields, "Gameidsend", item.send);
  ReadJsonField(fields, "Gameidtarget", item.target);
  ReadJsonField(fields, "State", item.state);
  ReadJsonField(fields, "Messagetype", item.type);
  ReadJsonField(fields, "Content", item.Content);
  ReadJsonField(fields, "Contenttype", item.ContentType);
  int64_t nanoseconds = -1;
  ReadJsonField(fields, "Time", nanoseconds);
  item.time = CommonTools::ServerDateTime(nanoseconds);
  item.sendPlayerHashData = JsonExtensions::GetHashtable(package, "UserInfo");
  item.sendPlayer = BingoCommonFunction::GetPlayerDataFromHashTable(item.sendPlayerHashData);
  return item;
}

void PlayerMsgManger::Init() {
  MessageManger::instance().AddEvent(ProjectMessage::OnChangeAcount, BindTo(this, &PlayerMsgManger::Clearn));
}

// With `m_Loaded` false again, `Insert` refuses messages until the next `MarkLoaded`.
void PlayerMsgManger::Clearn() {
  m_Loaded = false;
  allMessages.clear();
  messageIds.clear();
}

// False before loading and for an id already held; the first copy then stays, and the id is not
// listed twice.
bool PlayerMsgManger::Insert(const PlayerMessageItem& message) {
  if (!m_Loaded || !allMessages.emplace(message.msgId, message).second) return false;
  messageIds.insert(messageIds.begin(), message.msgId);
  return true;
}

void PlayerMsgManger::AddMessages(const Json& packages) {
  for (const Json& package : packages.Items()) {
    if (const auto message = PlayerMessageItem::HashToMessageItem(package)) Insert(*message);
  }
  // Equal times keep the order of insertion at the front, so the later arrival leads: ids 1, 2, 3
  // with times 5, 9, 5 are listed as 3, 2, 1 and sorted to 2, 3, 1.
  std::ranges::stable_sort(messageIds, std::greater(), [this](int64_t id) { return allMessages.at(id).time; });
}

// A copy of a message in the box does not raise the flag again.
void PlayerMsgManger::AddMessage(const PlayerMessageItem& message) {
  if (Insert(message)) haveNewMessage = true;
}

void PlayerMsgManger::RemoveMessage(int64_t msgId) {
  allMessages.erase(msgId);
  std::erase(messageIds, msgId);
}

std::vector<PlayerMessageItem> PlayerMsgManger::GetAllMessages() const {
  std::vector<PlayerMessageItem> messages;
  for (const int64_t id : messageIds) messages.push_back(allMessages.at(id));
  return messages;
}

namespace HandledMessages {

namespace {

constexpr size_t kRemembered = 200;

/// Read once, since a burst of messages asks for them again and again.
std::vector<Json>& Marks() {
  static PerAccount<std::vector<Json>> s_Marks;
  return s_Marks.Get(
      [] { return Json::Parse(AccountDataManager::GetString(SampleDataKey::handledMessagesKey)).Items(); });
}

}  // namespace

// With the time in it, since a server that starts afresh hands out the same ids again.
std::string MarkOf(const PlayerMessageItem& message) { return fmt::format("{}@{}", message.msgId, message.time.ticks); }

bool Contains(const PlayerMessageItem& message) { return CommonTools::Contains(Marks(), Json(MarkOf(message))); }

void Remember(const PlayerMessageItem& message) {
  if (Contains(message)) return;
  std::vector<Json>& marks = Marks();
  marks.push_back(MarkOf(message));
  // One mark is added per call, so dropping one is enough: the 201st pushes out the oldest.
  if (marks.size() > kRemembered) marks.erase(marks.begin());
  AccountDataManager::SetString(SampleDataKey::handledMessagesKey, Json(marks).Dump(), false);
}

// The mark is set first so that the save before sending includes it. If that save fails, the
// server is not told, yet the message still leaves the box; the mark identifies it should it come
// again.
void Close(const PlayerMessageItem& message, int state) {
  Remember(message);
  // The server forgets the message once it is closed, and the answer would then be refused: both wait for room.
  if (AccountDataManager::SaveBeforeSending()) BingoCommonFunction::SendOpretionMesage(message.msgId, state);
  PlayerMsgManger::instance().RemoveMessage(message.msgId);
}

}  // namespace HandledMessages
