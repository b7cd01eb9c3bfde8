/*
 * Stores records as binary files in a folder for each account, and copes with files whose end is
 * broken. ReadFile remembers the readable beginning of such a file, AppendToFile uses it to
 * rewrite the file without the broken end, and WriteFile then forgets it. Init has to name the
 * account first, since the paths used for reading and appending depend on it.
 */
#include "data/record_store.h"

#include <fmt/core.h>
#include "core/app_const.h"
#include "core/stored_time.h"
#include "core/util.h"
#include "engine/base/files.h"
#include "engine/base/saved_files.h"

void BingoDataBase::ReadLine(ByteBuffer& buffer) {
  const std::optional<DateTime> stored = ParseStoredTime(buffer.ReadString());
  // The exception ends the loop in ReadWholeRecords, which counts this record as broken.
  if (!stored) throw std::runtime_error("a record's time is no time");
  time = *stored;
}

void BingoDataBase::WriteLine(ByteBuffer& buffer) const { buffer.WriteString(std::to_string(time.ticks)); }

size_t ReadWholeRecords(const std::string& bytes, const std::function<void(ByteBuffer&)>& readOne) {
  ByteBuffer buffer(bytes);
  size_t whole = 0;
  try {
    // The position moves on only after a record has been read in full. With records of 40 bytes
    // and a file of 100, the third one fails and the result is 80. readOne must consume something
    // on each call, or the loop would not end.
    for (; !buffer.AtEnd(); whole = buffer.readPos()) readOne(buffer);
  } catch (const std::runtime_error& error) {
    Util::LogWarning(fmt::format("broken record at byte {}: {}", whole, error.what()));
  }
  return whole;
}

void GameDataBaseManger::Init(const std::string& userId) {
  // Until Close is called, a second Init does nothing, even for another account.
  if (isInited) return;
  std::error_code reportedByTheFirstWrite;
  std::filesystem::create_directories(dataBaseFileDir(userId), reportedByTheFirstWrite);
  nowUserId = userId;
  isInited = true;
}

void GameDataBaseManger::Close() {
  nowUserId.clear();
  isInited = false;
  _allDataBaseCahe.clear();
  m_WholePartOfDamaged.clear();
}

void GameDataBaseManger::Clearn() {
  SavedFiles::Remove(dataBaseFileDir());
  std::filesystem::create_directories(dataBaseFileDir());
  m_WholePartOfDamaged.clear();
}

void GameDataBaseManger::CleranDB(const std::string& fileName) {
  if (!isInited) return;
  SavedFiles::Remove(PathOf(fileName));
  m_WholePartOfDamaged.erase(PathOf(fileName));
}

std::string GameDataBaseManger::dataBaseDir() { return AppConst::DataDir() + "DataBase/"; }

std::string GameDataBaseManger::dataBaseFileDir(const std::string& userId) {
  return dataBaseDir() + Files::SafeName(userId) + "/";
}

void GameDataBaseManger::ReplaceFile(const std::string& userId, const std::string& fileName, const std::string& bytes) {
  const std::string path = dataBaseFileDir(userId) + fileName;
  WriteFile(path, bytes);
  // Drops the records loaded from the old bytes, which would otherwise still be used and could be
  // saved over the new file.
  _allDataBaseCahe.erase(path);
}

std::string GameDataBaseManger::PathOf(const std::string& fileName) const { return dataBaseFileDir() + fileName; }

// False means only that there is no file. A damaged one still gives true, after readOne has
// handled the records before the break.
bool GameDataBaseManger::ReadFile(const std::string& fileName, const std::function<void(ByteBuffer&)>& readOne) {
  const std::optional<std::string> bytes = SavedFiles::Read(PathOf(fileName));
  if (!bytes) return false;
  const size_t whole = ReadWholeRecords(*bytes, readOne);
  if (whole < bytes->size()) m_WholePartOfDamaged[PathOf(fileName)] = bytes->substr(0, whole);
  return true;
}

void GameDataBaseManger::AppendToFile(const std::string& fileName, const std::string& bytes) {
  const std::string path = PathOf(fileName);
  const auto damaged = m_WholePartOfDamaged.find(path);
  if (damaged == m_WholePartOfDamaged.end()) return SavedFiles::Append(path, bytes);
  // New records placed after a broken one would never be reached by a reader. So 80 readable bytes
  // and 40 new ones replace the whole file with 120.
  WriteFile(path, damaged->second + bytes);
}

void GameDataBaseManger::WriteFile(const std::string& path, const std::string& bytes) {
  SavedFiles::Replace(path, bytes);
  // Comes after the write, so that the readable part is still held should the write throw.
  m_WholePartOfDamaged.erase(path);
}
