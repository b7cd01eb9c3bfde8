/*
 * Builds, stores, filters and deletes three kinds of history record through one shared store,
 * which is addressed by a record's type and its dataBaseName. An insert fills a record, gets its
 * time in InsertAt and is handed over with the caller's isSave. ReadLine and WriteLine turn a
 * record into bytes and back without field names, so both must handle the same fields in the same
 * order and widths.
 */
#include "data/history_records.h"

#include "core/common_tools.h"
#include "core/json.h"
#include "net/network_manager.h"

namespace {

// The position of a name is the numeric value of its event, and the assertion below checks only
// the count, not the order. Stored events keep that number, so a new event belongs at the end of
// both lists; one put in the middle would change what older records mean.
constexpr auto kEventNames = std::to_array<std::string_view>(
    {"None", "UsePower", "LevelUp", "BuySomeThing", "CompletedPlazz", "IniviteFirend", "WinBingo", "GetDailyTaskReward",
     "CollectedDailyBounds", "Hoursbonus2", "OpenTheme", "ShareGame", "PlayARounderGame"});
static_assert(kEventNames.size() == static_cast<size_t>(PlayerEvent::PlayARounderGame) + 1);

GameDataBaseManger& Store() { return GameDataBaseManger::instance(); }

template <class Record>
void InsertAt(Record record, bool isSave, DateTime time) {
  record.time = time;
  Store().InsertData(Record::dataBaseName, std::make_shared<Record>(std::move(record)), isSave);
}

template <class Record>
void InsertNow(Record record, bool isSave) {
  InsertAt(std::move(record), isSave, DateTime::Now());
}

}  // namespace

void PlayGameRecoder::InserData(GamePlayType type, int level, int smallLevel, int cardCount, int bingoCount,
                                bool isSave) {
  PlayGameRecoder round;
  round.levelType = type;
  round.level = level;
  round.smallLevel = smallLevel;
  round.cardCount = cardCount;
  round.bingoCount = bingoCount;
  InsertNow(round, isSave);
}

RecordList<PlayGameRecoder> PlayGameRecoder::GetAllDontAnsyToServerRecoder() {
  return Store().ReadData<PlayGameRecoder>(dataBaseName, [](const auto& round) { return !round.isAnsyToServer; });
}

void PlayGameRecoder::Save() { Store().SaveData<PlayGameRecoder>(dataBaseName); }

void PlayGameRecoder::ReadLine(ByteBuffer& buffer) {
  BingoDataBase::ReadLine(buffer);
  levelType = static_cast<GamePlayType>(buffer.ReadByte());
  level = buffer.ReadByte();
  smallLevel = buffer.ReadByte();
  cardCount = buffer.ReadByte();
  bingoCount = buffer.ReadShort();
  // Any byte other than 1 reads as not reported.
  isAnsyToServer = buffer.ReadByte() == 1;
}

void PlayGameRecoder::WriteLine(ByteBuffer& buffer) const {
  BingoDataBase::WriteLine(buffer);
  buffer.WriteByte(static_cast<uint8_t>(levelType));
  buffer.WriteByte(level);
  buffer.WriteByte(smallLevel);
  buffer.WriteByte(cardCount);
  buffer.WriteShort(bingoCount);
  buffer.WriteByte(isAnsyToServer);
}

// Throws std::out_of_range for a value beyond the table. A negative one becomes a huge index and
// throws as well.
std::string ToString(PlayerEvent event) { return std::string(kEventNames.at(static_cast<size_t>(event))); }

std::optional<PlayerEvent> PlayerEventFromName(std::string_view name) {
  const auto found = std::ranges::find(kEventNames, name);
  if (found == kEventNames.end()) return std::nullopt;
  // The distance from the start is the enum value: "LevelUp" is found at position 2, which is
  // PlayerEvent::LevelUp. The match is exact, case included.
  return static_cast<PlayerEvent>(found - kEventNames.begin());
}

void PlayerEventRcoder::InserData(PlayerEvent event, const std::string& data, bool isSave) {
  InserData(event, data, isSave, DateTime::Now());
}

void PlayerEventRcoder::InserData(PlayerEvent event, const std::string& data, bool isSave, DateTime time) {
  PlayerEventRcoder record;
  record.eventType = event;
  record.data = data;
  InsertAt(record, isSave, time);
}

void PlayerEventRcoder::InserBuySomeThing(int type, const std::string& goodsId) {
  // The history and the server get the same text, in which the type is a string, so 3 goes in as
  // "3". The record is inserted with saving on before the message is sent, so the local history
  // does not wait for the network.
  const std::string purchase = Json{{"Type", std::to_string(type)}, {"Goodsid", goodsId}}.Dump();
  InserData(PlayerEvent::BuySomeThing, purchase, true);
  NetworkManager::instance().SendStringMessage(BingoNetPrt::PlayerChargeRecoder, purchase);
}

RecordList<PlayerEventRcoder> PlayerEventRcoder::GetEventsByType(PlayerEvent event) {
  return Store().ReadData<PlayerEventRcoder>(dataBaseName,
                                             [&](const auto& record) { return record.eventType == event; });
}

void PlayerEventRcoder::Delete(int days) { DeleteData<PlayerEventRcoder>(dataBaseName, days); }

void PlayerEventRcoder::Save() { Store().SaveData<PlayerEventRcoder>(dataBaseName); }

void PlayerEventRcoder::ReadLine(ByteBuffer& buffer) {
  BingoDataBase::ReadLine(buffer);
  eventType = static_cast<PlayerEvent>(buffer.ReadByte());
  data = buffer.ReadString();
}

void PlayerEventRcoder::WriteLine(ByteBuffer& buffer) const {
  BingoDataBase::WriteLine(buffer);
  buffer.WriteByte(static_cast<uint8_t>(eventType));
  buffer.WriteString(data);
}

void RelationRecoder::AddRelation(const std::string& gameId, int relation) {
  RelationRecoder record;
  record.gameid = gameId;
  record.relation = relation;
  InsertNow(record, true);
}

RecordList<RelationRecoder> RelationRecoder::GetRelations(int relation) {
  return Store().ReadData<RelationRecoder>(dataBaseName,
                                           [&](const auto& record) { return record.relation == relation; });
}

RecordList<RelationRecoder> RelationRecoder::GetRelations(int relation, const std::string& gameId) {
  return Store().ReadData<RelationRecoder>(
      dataBaseName, [&](const auto& record) { return record.relation == relation && record.gameid == gameId; });
}

void RelationRecoder::DeleteRelation(int relation, int hours) {
  // `now` is taken once, so the whole pass measures against the same moment. The limit itself
  // counts as old enough: with 24 hours, a record of exactly 24 hours goes and one of 23 hours 59
  // minutes stays.
  Store().DeleteData<RelationRecoder>(dataBaseName, [&, now = DateTime::Now()](const auto& record) {
    return record.relation == relation && now - record.time >= std::chrono::hours(hours);
  });
}

void RelationRecoder::DeleteRelationForDay(int relation, int days) {
  Store().DeleteData<RelationRecoder>(dataBaseName, [&, now = DateTime::Now()](const auto& record) {
    // Age is the count from GetIntervalDay here, not elapsed hours, and a record whose count
    // equals `days` is removed too.
    return record.relation == relation && CommonTools::GetIntervalDay(record.time, now) >= days;
  });
}

void RelationRecoder::SaveData() { Store().SaveData<RelationRecoder>(dataBaseName); }

// Unlike every other record, this one has its time last.

void RelationRecoder::ReadLine(ByteBuffer& buffer) {
  // The base part has to stay last here as in WriteLine. Reading it first would take the bytes of
  // the game id for it.
  gameid = buffer.ReadString();
  relation = buffer.ReadByte();
  BingoDataBase::ReadLine(buffer);
}

void RelationRecoder::WriteLine(ByteBuffer& buffer) const {
  buffer.WriteString(gameid);
  buffer.WriteByte(relation);
  BingoDataBase::WriteLine(buffer);
}
