#include "social/chat_records.h"

#include <map>
#include <ranges>
#include <set>

#include "core/message_bus.h"
#include "engine/text/utf8.h"
#include "social/friends.h"

namespace {

/// Where the text would pass so many UTF-16 units, it ends; a character is never split.
std::string CutTo(const std::string& text, int units) {
  if (Utf16Length(text) <= units) return text;
  std::u32string characters = DecodeUtf8(text);
  size_t kept = 0;
  for (int used = 0; kept < characters.size(); ++kept) {
    used += characters[kept] > 0xffff ? 2 : 1;
    if (used > units) break;
  }
  characters.resize(kept);
  return EncodeUtf8(characters);
}

}  // namespace

std::shared_ptr<ChatMeesageRecder> ChatMeesageRecder::Make(const Json& sender, const std::string& content,
                                                           DateTime sendTime) {
  if (sender["Gameid"].Text().empty()) return nullptr;
  const auto record = std::make_shared<ChatMeesageRecder>();
  record->sendPlayerData = sender;
  record->content = CutTo(content, kLongest);
  record->time = sendTime;
  return record;
}

void ChatMeesageRecder::InserData(const Json& sender, const std::string& content, DateTime sendTime, bool isSave) {
  GameDataBaseManger::instance().InsertData(dataBaseName, Make(sender, content, sendTime), isSave);
  KeepWithinLimits();
}

void ChatMeesageRecder::InsertAll(const RecordList<ChatMeesageRecder>& lines) {
  GameDataBaseManger::instance().InsertData(dataBaseName, lines);
  KeepWithinLimits();
}

void ChatMeesageRecder::KeepWithinLimits() {
  // Rewriting the file takes a while, so it waits until a good many lines are over.
  constexpr size_t kSlack = 50;
  RecordList<ChatMeesageRecder>* records = GameDataBaseManger::instance().ReadData<ChatMeesageRecder>(dataBaseName);
  if (!records) return;
  const FriendsManager& friends = FriendsManager::instance();
  // Until the friend list has come, no sender is known to be a stranger, so more are kept, and all alike.
  const size_t mostKept = friends.IsKnown() ? kMostKept : kMostKeptUnknown;
  std::map<std::string, size_t> linesOf;
  for (const auto& record : *records) ++linesOf[record->sendgameId()];
  const bool isOver = records->size() > mostKept + kSlack || std::ranges::any_of(linesOf, [](const auto& entry) {
                        return entry.second > kMostKeptOfOne + kSlack;
                      });
  if (!isOver) return;
  // The newest stay, a friend's before a stranger's, so that strangers cannot write a friend's lines away: walk from
  // the end, once for friends and once for the others, keeping what fits.
  const auto isStranger = [&](const auto& record) {
    return friends.Of(record->sendgameId()) == FriendsManager::Friendship::Stranger;
  };
  std::map<std::string, size_t> kept;
  size_t total = 0;
  std::set<const ChatMeesageRecder*> keeps;
  for (const bool strangers : {false, true}) {
    for (const auto& record : *records | std::views::reverse) {
      if (isStranger(record) != strangers) continue;
      if (total == mostKept || kept[record->sendgameId()] == kMostKeptOfOne) continue;
      ++total;
      ++kept[record->sendgameId()];
      keeps.insert(record.get());
    }
  }
  RecordList<ChatMeesageRecder> staying;
  std::ranges::copy_if(*records, std::back_inserter(staying),
                       [&](const auto& record) { return keeps.contains(record.get()); });
  *records = std::move(staying);
  Save();
}

RecordList<ChatMeesageRecder> ChatMeesageRecder::GetAllChatMessage() {
  return GameDataBaseManger::instance().ReadData<ChatMeesageRecder>(dataBaseName, nullptr);
}

bool ChatMeesageRecder::CheckHaveUnReadMessageAndNotifi(bool notify) {
  if (std::ranges::all_of(GetAllChatMessage(), &ChatMeesageRecder::isRead)) return false;
  if (notify) MessageManger::SendMessage(ProjectMessage::HaveNewChatMessage);
  return true;
}

void ChatMeesageRecder::RemoveByIndex(int index) {
  GameDataBaseManger::instance().DeleteData<ChatMeesageRecder>(
      dataBaseName, [index](const ChatMeesageRecder& record) { return record.index == index; });
}

void ChatMeesageRecder::Save() { GameDataBaseManger::instance().SaveData<ChatMeesageRecder>(dataBaseName); }

void ChatMeesageRecder::ReadLine(ByteBuffer& buffer) {
  BingoDataBase::ReadLine(buffer);
  sendPlayerData = JsonExtensions::DecodeJson(buffer.ReadString());
  content = buffer.ReadString();
  isRead = buffer.ReadByte() == 1;
}

void ChatMeesageRecder::WriteLine(ByteBuffer& buffer) const {
  BingoDataBase::WriteLine(buffer);
  buffer.WriteString(sendPlayerData.Dump());
  buffer.WriteString(content);
  buffer.WriteByte(isRead);
}
