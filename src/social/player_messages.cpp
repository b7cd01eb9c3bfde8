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

void PlayerMsgManger::Clearn() {
  m_Loaded = false;
  allMessages.clear();
  messageIds.clear();
}

bool PlayerMsgManger::Insert(const PlayerMessageItem& message) {
  if (!m_Loaded || !allMessages.emplace(message.msgId, message).second) return false;
  messageIds.insert(messageIds.begin(), message.msgId);
  return true;
}

void PlayerMsgManger::AddMessages(const Json& packages) {
  for (const Json& package : packages.Items()) {
    if (const auto message = PlayerMessageItem::HashToMessageItem(package)) Insert(*message);
  }
  std::ranges::stable_sort(messageIds, std::greater(), [this](int64_t id) { return allMessages.at(id).time; });
}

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

/// With the time in it, since a server that starts afresh hands out the same ids again.
Json MarkOf(const PlayerMessageItem& message) { return fmt::format("{}@{}", message.msgId, message.time.ticks); }

Json StoredMarks() { return Json::Parse(AccountDataManager::GetString(SampleDataKey::handledMessagesKey)); }

}  // namespace

bool Contains(const PlayerMessageItem& message) {
  return CommonTools::Contains(StoredMarks().Items(), MarkOf(message));
}

void Close(const PlayerMessageItem& message, int state) {
  if (!Contains(message)) {
    Json marks = StoredMarks();
    marks.Add(MarkOf(message));
    if (marks.Size() > kRemembered) marks.RemoveAt(0);
    AccountDataManager::SetString(SampleDataKey::handledMessagesKey, marks.Dump());
  }
  BingoCommonFunction::SendOpretionMesage(message.msgId, state);
  PlayerMsgManger::instance().RemoveMessage(message.msgId);
}

}  // namespace HandledMessages
