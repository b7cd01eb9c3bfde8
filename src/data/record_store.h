#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/date_time.h"
#include "core/singleton.h"
#include "net/byte_buffer.h"

/// A record of a record file. Reading throws `std::runtime_error` for bytes that are no record.
class IGameDataBase {
 public:
  virtual ~IGameDataBase() = default;
  virtual void ReadLine(ByteBuffer& buffer) = 0;
  virtual void WriteLine(ByteBuffer& buffer) const = 0;
};

/// Records are shared with the store: a change to one is written by the file's next `SaveData`.
template <class Record>
using RecordList = std::vector<std::shared_ptr<Record>>;
template <class Record>
using RecordFilter = std::type_identity_t<std::function<bool(const Record&)>>;

/// The part that every record has: when it was made. An override reads and writes its own fields around it.
class BingoDataBase : public IGameDataBase {
 public:
  void ReadLine(ByteBuffer& buffer) override;
  void WriteLine(ByteBuffer& buffer) const override;

  /// Removes the records of a file that are more than `days` old.
  template <class Record>
  static void DeleteData(const std::string& fileName, int days);

  /// Not stored.
  int index = 0;
  /// Local time.
  DateTime time;
};

/// Reads records with `readOne` until the bytes end or one is bad. Returns how many bytes the good ones take.
size_t ReadWholeRecords(const std::string& bytes, const std::function<void(ByteBuffer&)>& readOne);

/// The player's growing histories: one binary file for each kind of record and each account, read whole on first use.
/// Until `Init`, reads give nothing and writes are dropped. File errors reach the caller.
class GameDataBaseManger : public SingleObject<GameDataBaseManger> {
 public:
  /// Binds the store to an account; does nothing while it is bound.
  void Init(const std::string& userId);
  void Close();
  /// Deletes the files of the account or, while unbound, of all accounts.
  void Clearn();
  void CleranDB(const std::string& fileName);

  /// The folder of all accounts, of one, and of the current one. They end in "/".
  static std::string dataBaseDir();
  static std::string dataBaseFileDir(const std::string& userId);
  std::string dataBaseFileDir() const { return isInited ? dataBaseFileDir(nowUserId) : dataBaseDir(); }

  /// The store's own list, valid until `Close`; null when there is no such file.
  template <class Record>
  RecordList<Record>* ReadData(const std::string& fileName) {
    if (!isInited) return nullptr;
    if (!_allDataBaseCahe.contains(PathOf(fileName))) {
      RecordList<Record> records;
      const auto readOne = [&](ByteBuffer& buffer) {
        auto record = std::make_shared<Record>();
        record->ReadLine(buffer);
        records.push_back(std::move(record));
      };
      if (!ReadFile(fileName, readOne)) return nullptr;
      _allDataBaseCahe[PathOf(fileName)] = std::move(records);
    }
    return &std::any_cast<RecordList<Record>&>(_allDataBaseCahe[PathOf(fileName)]);
  }

  /// A new list of the matching records, or of all, in file order.
  template <class Record>
  RecordList<Record> ReadData(const std::string& fileName, const RecordFilter<Record>& matches) {
    const RecordList<Record>* all = ReadData<Record>(fileName);
    RecordList<Record> found = all ? *all : RecordList<Record>();
    if (matches) std::erase_if(found, [&](const auto& record) { return !matches(*record); });
    return found;
  }

  /// Without `isSave` the record reaches the file only with its next `SaveData`.
  template <class Record>
  void InsertData(const std::string& fileName, const std::shared_ptr<Record>& record, bool isSave) {
    if (!record || !isInited) return;
    if (!ReadData<Record>(fileName)) _allDataBaseCahe[PathOf(fileName)] = RecordList<Record>();
    const std::string bytes = Encode<Record>({record});  // A record that cannot be written must not enter the list.
    if (isSave) AppendToFile(fileName, bytes);
    ReadData<Record>(fileName)->push_back(record);
  }

  /// The same for several, with one write.
  template <class Record>
  void InsertData(const std::string& fileName, const RecordList<Record>& records) {
    if (records.empty() || !isInited) return;
    if (!ReadData<Record>(fileName)) _allDataBaseCahe[PathOf(fileName)] = RecordList<Record>();
    AppendToFile(fileName, Encode(records));
    std::ranges::copy(records, std::back_inserter(*ReadData<Record>(fileName)));
  }

  /// Rewrites the file from `records`, or else from the store's list.
  template <class Record>
  void SaveData(const std::string& fileName, const RecordList<Record>* records = nullptr) {
    if (!isInited) return;
    if (!records) records = ReadData<Record>(fileName);
    WriteFile(PathOf(fileName), records ? Encode(*records) : "");
  }

  /// Removes the matching records, or all, and rewrites the file.
  template <class Record>
  void DeleteData(const std::string& fileName, const RecordFilter<Record>& matches = {}) {
    RecordList<Record>* records = ReadData<Record>(fileName);
    if (!records || records->empty()) return;
    std::erase_if(*records, [&](const auto& record) { return !matches || matches(*record); });
    SaveData<Record>(fileName);
  }

  /// Gives a file of any account new content, and forgets what was read from it.
  void ReplaceFile(const std::string& userId, const std::string& fileName, const std::string& bytes);

 private:
  template <class Record>
  static std::string Encode(const RecordList<Record>& records) {
    ByteBuffer buffer;
    for (const auto& record : records) record->WriteLine(buffer);
    return buffer.ToBytes();
  }

  std::string PathOf(const std::string& fileName) const;
  /// Returns false when there is no such file.
  bool ReadFile(const std::string& fileName, const std::function<void(ByteBuffer&)>& readOne);
  void AppendToFile(const std::string& fileName, const std::string& bytes);
  void WriteFile(const std::string& path, const std::string& bytes);

  std::string nowUserId;
  bool isInited = false;
  /// The `RecordList` of each file that has been read, by path.
  std::map<std::string, std::any> _allDataBaseCahe;
  /// The whole records of each file that goes on with a broken one. The next write drops the broken part.
  std::map<std::string, std::string> m_WholePartOfDamaged;
};

template <class Record>
void BingoDataBase::DeleteData(const std::string& fileName, int days) {
  const DateTime oldestKept = DateTime::Now() - std::chrono::days(days);
  GameDataBaseManger::instance().DeleteData<Record>(fileName,
                                                    [&](const Record& record) { return record.time < oldestKept; });
}
