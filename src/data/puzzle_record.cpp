/*
 * Stores one record per puzzle, found by play type, level and small level, in a file of the
 * current account. The database manager does the loading and saving, and calls on ReadLine and
 * WriteLine for the bytes. The format carries no field names, so these two must handle the same
 * fields in the same order.
 */
#include "data/puzzle_record.h"

#include "engine/base/saved_files.h"

std::shared_ptr<PlazzRecoder> PlazzRecoder::GetRecoder(GamePlayType type, int level, int smallLevel) {
  const auto found = GameDataBaseManger::instance().ReadData<PlazzRecoder>(dataBaseName, [&](const auto& puzzle) {
    return puzzle.gameType == type && puzzle.level == level && puzzle.smallLevel == smallLevel;
  });
  return found.empty() ? nullptr : found.front();
}

std::shared_ptr<PlazzRecoder> PlazzRecoder::GetNowRecoder(GamePlayType type, int level, int smallLevel,
                                                          int pieceCount) {
  // A known puzzle keeps the number of pieces it was created with; pieceCount counts only for a
  // new one.
  if (const auto known = GetRecoder(type, level, smallLevel)) return known;
  const auto puzzle = std::make_shared<PlazzRecoder>();
  puzzle->gameType = type;
  puzzle->level = level;
  puzzle->smallLevel = smallLevel;
  // The added elements are false, so each piece starts out missing.
  puzzle->plazzData.resize(pieceCount);
  InserData(puzzle, true);
  return puzzle;
}

void PlazzRecoder::InserData(const std::shared_ptr<PlazzRecoder>& record, bool isSave) {
  if (record) record->time = DateTime::Now();
  GameDataBaseManger::instance().InsertData(dataBaseName, record, isSave);
}

void PlazzRecoder::SaveData() { GameDataBaseManger::instance().SaveData<PlazzRecoder>(dataBaseName); }

std::string PlazzRecoder::plazzDBFilePath() { return GameDataBaseManger::instance().dataBaseFileDir() + dataBaseName; }

std::optional<std::string> PlazzRecoder::GetPlazzData() { return SavedFiles::Read(plazzDBFilePath()); }

bool PlazzRecoder::RestPlazzData(const std::string& userId, const std::string& bytes) {
  // A trial run that reads into throwaway records. The file is replaced only if this gets through
  // to the last byte.
  const size_t whole = ReadWholeRecords(bytes, [](ByteBuffer& buffer) { PlazzRecoder().ReadLine(buffer); });
  // Empty input needs its own test: 0 bytes read of 0 would otherwise pass as complete and wipe
  // the puzzles.
  if (bytes.empty() || whole < bytes.size()) return false;
  GameDataBaseManger::instance().ReplaceFile(userId, dataBaseName, bytes);
  return true;
}

void PlazzRecoder::UpdateLine(int piece, bool isOwned, bool isSave) {
  if (piece < 0 || piece >= plazzCount()) return;
  plazzData[piece] = isOwned;
  if (isSave) SaveData();
}

void PlazzRecoder::ReadLine(ByteBuffer& buffer) {
  BingoDataBase::ReadLine(buffer);
  gameType = static_cast<GamePlayType>(buffer.ReadByte());
  level = buffer.ReadShort();
  smallLevel = buffer.ReadShort();
  isReward = buffer.ReadByte() == 1;
  // Without this, reading into a record that already has pieces would add to them.
  plazzData.clear();
  for (const char piece : buffer.ReadBytes()) plazzData.push_back(piece == 1);
}

void PlazzRecoder::WriteLine(ByteBuffer& buffer) const {
  BingoDataBase::WriteLine(buffer);
  buffer.WriteByte(static_cast<uint8_t>(gameType));
  buffer.WriteShort(level);
  buffer.WriteShort(smallLevel);
  buffer.WriteByte(isReward);
  // One byte for each piece: three pieces with only the middle one owned are written as 0, 1, 0.
  buffer.WriteBytes(std::string(plazzData.begin(), plazzData.end()));
}
