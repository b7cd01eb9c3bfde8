#include "social/chat_records.h"

#include "core/message_bus.h"

void ChatMeesageRecder::InserData(const Json& sender, const std::string& content, DateTime sendTime, bool isSave) {
  if (sender["Gameid"].Text().empty()) return;
  const auto record = std::make_shared<ChatMeesageRecder>();
  record->sendPlayerData = sender;
  record->content = content;
  record->time = sendTime;
  GameDataBaseManger::instance().InsertData(dataBaseName, record, isSave);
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
