#pragma once

#include <functional>
#include <optional>
#include <string>

class Json;

/// The per-user key-value store: everything the device keeps about one player, apart from the record files. It is
/// held in memory and written through to one file per user. Before the first `Init` reads give their defaults and
/// writes are dropped with a warning. Main thread only.
namespace AccountDataManager {

/// Opens a user's store; does nothing while one is open. A damaged file is set aside and the store starts empty.
void Init(const std::string& userId, const std::string& fileName = "");
/// Saves and closes. Until the next `Init`, values still go to this user.
void Close();
bool isInit();
const std::string& nowUserId();

/// Changes whenever another table takes the place of the current one. Whatever is derived from the store and kept
/// must be read again then; `PerAccount` does that.
int Generation();

void SetInt(const std::string& key, int value, bool isSave = true);
void SetFloat(const std::string& key, float value, bool isSave = true);
void SetString(const std::string& key, const std::string& value, bool isSave = true);
/// Sets and saves a value that is only shown and owes the player nothing, such as a counter that grows while it is
/// watched, several times a second. When only its digits change, as a counter's mostly do, just those are written in
/// place, without waiting for the disk: a kill or a power cut leaves the file whole, with some mix of the old digits
/// and the new. Otherwise it is saved as the other setters save. Anything owed is saved by those, and the next of their
/// saves waits for the disk also when it finds nothing else changed.
void SetShownString(const std::string& key, const std::string& value);

int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
/// Empty when the key holds something other than a text.
std::string GetString(const std::string& key, const std::string& fallback = "");
/// Whatever the key holds; null when it is missing.
Json GetValue(const std::string& key);

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key, bool isSave = true);
/// Empties the current user's store.
void DeleteAll();
/// Deletes the files of all users.
void Clearn();
void SaveData();
/// Saves the store, and returns whether all that waits to be written is on the disk now. What tells the server or
/// another player of a change leaves only then: a kill while the disk is full would undo the change and not the news.
bool SaveBeforeSending();

/// Makes `changes`, and saves what they change in this store in one write: a grant and the note that it was made, or
/// a spend and what it buys or owes, reach the disk together or not at all, whenever a kill hits. That write is of
/// this store's file alone, so a change that must not be parted from its debt is kept in the store. A record file
/// that `changes` write, such as a puzzle's pieces or the player's events, is a write of its own, which a kill can
/// part from this one: it goes first when making it twice changes nothing, and is otherwise written from a note in
/// the store afterwards. Calls may nest; the outermost saves.
void SaveTogether(const std::function<void()>& changes);

/// The folder of all users' stores, and of one user's. Both end in "/".
std::string accountDataDir();
std::string fileDir(const std::string& userId = nowUserId());

}  // namespace AccountDataManager

/// A value that is read from the per-user store on first use and again after an account switch, so that one
/// account's data is never written into another's.
template <class T>
class PerAccount {
 public:
  /// `load` returns the value as the current store has it.
  template <class Load>
  T& Get(Load load) {
    if (!m_Value || !Peek()) {
      m_Value = load();
      m_Generation = AccountDataManager::Generation();
    }
    return *m_Value;
  }

  /// The value if it has been read from the current store; otherwise null.
  T* Peek() { return m_Value && m_Generation == AccountDataManager::Generation() ? &*m_Value : nullptr; }

  void Forget() { m_Value.reset(); }

 private:
  std::optional<T> m_Value;
  int m_Generation = 0;
};
