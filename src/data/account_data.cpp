#include "data/account_data.h"

#include <algorithm>
#include <cctype>
#include <ranges>

#include "core/app_const.h"
#include "core/json.h"
#include "engine/base/console.h"
#include "engine/base/files.h"
#include "engine/base/saved_files.h"

namespace {

// Keeps casual eyes out of the file, no more. Existing files depend on its value.
constexpr char kScramblingByte = 0x5A;

std::string currentUser;
std::string datafileName = "gameData.gb";
std::string dataFilePath;
/// Null until the first `Init`.
Json dataCache;
bool inited = false;
int generation = 0;
/// The `SaveTogether` calls under way, and whether a save waits for the outermost.
int savesHeld = 0;
bool saveWaits = false;
/// The bytes that the file was last given, while they are known to be on the disk. A save waits for the disk, and
/// many saves change nothing, so one that would write the same bytes again is left out.
std::optional<std::string> lastWritten;
/// The bytes that the file holds, as far as the store knows, whether or not they have reached the disk.
std::optional<std::string> lastGiven;

/// Holds back the store's saves while it lives, and then saves once if any was asked for, also when the changes throw.
class SavesHeld {
 public:
  SavesHeld() { ++savesHeld; }
  SavesHeld(const SavesHeld&) = delete;
  ~SavesHeld() {
    if (--savesHeld == 0 && std::exchange(saveWaits, false)) AccountDataManager::SaveData();
  }
};

bool IsOnDisk(const std::string& bytes) {
  std::error_code failed;
  return lastWritten == bytes && std::filesystem::file_size(dataFilePath, failed) == bytes.size() && !failed;
}

/// Scrambling twice gives the text back.
std::string Scrambled(std::string bytes) {
  for (char& byte : bytes) byte ^= kScramblingByte;
  return bytes;
}

Json LoadOrCreate(const std::string& path) {
  const std::string bytes = SavedFiles::Read(path).value_or("");
  if (!bytes.empty()) {
    Json table = JsonExtensions::DecodeJson(Scrambled(bytes));
    if (table.IsObject()) return table;
    SavedFiles::SetAside(path, "damaged player data");
  }
  SavedFiles::Replace(path, "");
  return Json::Object();
}

/// A value that is no such number counts as missing. It stays in the file, so throwing would break every later start.
template <class Number>
Number NumberOr(const std::string& key, Number (Json::*convert)() const, Number fallback) {
  try {
    return dataCache.Has(key) ? (dataCache[key].*convert)() : fallback;
  } catch (const std::logic_error& error) {
    Console::Print(LogType::Warning, "ignored the stored value of " + key + ": " + error.what());
    return fallback;
  }
}

bool IsDigit(char scrambled) { return std::isdigit(static_cast<unsigned char>(scrambled ^ kScramblingByte)); }

/// The bytes of `after` that differ from `before`, when they are digits in place of digits within one sector of the
/// disk, such as a counter's. Every mix of the two is then the same table with some number in that place, so they may
/// be written over the old ones in place: a kill or a power cut part way cannot break the file.
std::optional<std::string_view> ChangedDigits(std::string_view before, std::string_view after) {
  constexpr size_t kSector = 512;
  if (before.size() != after.size()) return std::nullopt;
  const auto first = std::ranges::mismatch(before, after).in1 - before.begin();
  if (first == std::ssize(before)) return std::nullopt;
  const auto last =
      before.size() -
      (std::ranges::mismatch(before | std::views::reverse, after | std::views::reverse).in1 - before.rbegin());
  const bool digits = std::ranges::all_of(before.substr(first, last - first), IsDigit) &&
                      std::ranges::all_of(after.substr(first, last - first), IsDigit);
  if (!digits || first / kSector != (last - 1) / kSector) return std::nullopt;
  return after.substr(first, last - first);
}

/// Writes the table unless the file is known to hold it already. A value that is only `shown` has its new digits
/// written in place, without waiting for the disk, when nothing else changed; every other save replaces the whole file
/// and waits for the disk, and only bytes on the disk are remembered, so that the next save after a shown one takes
/// them there.
void Save(bool shown) {
  if (savesHeld > 0) {
    saveWaits = true;
  } else if (!dataCache.IsNull()) {
    std::string bytes = Scrambled(dataCache.Dump());
    if (IsOnDisk(bytes) || (shown && lastGiven == bytes)) return;
    if (const auto changed = shown && lastGiven ? ChangedDigits(*lastGiven, bytes) : std::nullopt;
        changed && SavedFiles::Overwrite(dataFilePath, changed->data() - bytes.data(), *changed, bytes.size())) {
      lastWritten.reset();
      lastGiven = std::move(bytes);
      return;
    }
    const bool written = SavedFiles::Replace(dataFilePath, bytes);
    lastWritten = written ? std::optional(bytes) : std::nullopt;
    lastGiven = written ? std::optional(std::move(bytes)) : std::nullopt;
  }
}

/// Returns whether the value was taken.
bool Put(const std::string& key, Json value) {
  if (key.empty()) return false;
  if (dataCache.IsNull()) {
    Console::Print(LogType::Warning, "AccountDataManager not init");
    return false;
  }
  dataCache.Set(key, std::move(value));
  return true;
}

void Set(const std::string& key, Json value, bool isSave) {
  if (Put(key, std::move(value)) && isSave) Save(false);
}

}  // namespace

void AccountDataManager::Init(const std::string& userId, const std::string& fileName) {
  if (inited) return;
  if (!fileName.empty()) datafileName = fileName;
  // Nothing changes until the file is read: after a failure the old table must not be saved under the new path.
  const std::string path = fileDir(userId) + datafileName;
  dataCache = LoadOrCreate(path);
  dataFilePath = path;
  lastWritten.reset();
  lastGiven.reset();
  currentUser = userId;
  inited = true;
  ++generation;
}

void AccountDataManager::Close() {
  if (inited) SaveData();
  inited = false;
}

bool AccountDataManager::isInit() { return inited; }
const std::string& AccountDataManager::nowUserId() { return currentUser; }
int AccountDataManager::Generation() { return generation; }

void AccountDataManager::SetInt(const std::string& key, int value, bool isSave) { Set(key, value, isSave); }
void AccountDataManager::SetFloat(const std::string& key, float value, bool isSave) { Set(key, value, isSave); }

void AccountDataManager::SetString(const std::string& key, const std::string& value, bool isSave) {
  Set(key, value, isSave);
}

void AccountDataManager::SetShownString(const std::string& key, const std::string& value) {
  if (Put(key, value)) Save(true);
}

int AccountDataManager::GetInt(const std::string& key, int fallback) { return NumberOr(key, &Json::AsInt, fallback); }

float AccountDataManager::GetFloat(const std::string& key, float fallback) {
  return static_cast<float>(NumberOr<double>(key, &Json::AsDouble, fallback));
}

std::string AccountDataManager::GetString(const std::string& key, const std::string& fallback) {
  return HasKey(key) ? dataCache[key].Text() : fallback;
}

Json AccountDataManager::GetValue(const std::string& key) { return dataCache[key]; }

bool AccountDataManager::HasKey(const std::string& key) { return dataCache.Has(key); }

void AccountDataManager::DeleteKey(const std::string& key, bool isSave) {
  if (dataCache.Remove(key) && isSave) SaveData();
}

void AccountDataManager::DeleteAll() {
  if (dataCache.IsNull()) return;
  if (inited) {
    SavedFiles::Replace(dataFilePath, "");
  } else {
    SavedFiles::Remove(dataFilePath);
  }
  dataCache = Json::Object();
  lastWritten.reset();
  lastGiven.reset();
  ++generation;
}

void AccountDataManager::Clearn() {
  SavedFiles::Remove(accountDataDir());
  lastWritten.reset();
  lastGiven.reset();
  std::filesystem::create_directories(accountDataDir());
}

void AccountDataManager::SaveData() { Save(false); }

bool AccountDataManager::SaveBeforeSending() {
  SaveData();
  return savesHeld == 0 && SavedFiles::CatchUp();
}

void AccountDataManager::SaveTogether(const std::function<void()>& changes) {
  const SavesHeld held;
  changes();
}

std::string AccountDataManager::accountDataDir() { return AppConst::DataDir() + "AccountData/"; }

std::string AccountDataManager::fileDir(const std::string& userId) {
  return accountDataDir() + Files::SafeName(userId) + "/";
}
