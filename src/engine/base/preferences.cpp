/*
 * Keeps small typed values by key in one XML file. Each read, write or key check builds a fresh
 * store that loads the file, and a change saves the whole document before the call returns.
 * Consecutive calls therefore share state only through the file, and many calls in a row cost as
 * many loads.
 */
#include "engine/base/preferences.h"

#include <fmt/core.h>

#include <pugixml.hpp>
#include <sstream>

#include "engine/base/application.h"
#include "engine/base/console.h"
#include "engine/base/files.h"
#include "engine/base/saved_files.h"

namespace {

constexpr char kRoot[] = "Preferences";

std::filesystem::path StorePath() { return Application::Get().persistentDataPath / "lumenfold-preferences.xml"; }

/// The file, as <Int key="..." value="..."/> and the like. It is tiny and seldom used, so nothing is cached.
class Store {
 public:
  Store() {
    const auto text = SavedFiles::Read(StorePath());
    // Well-formed XML without the expected root counts as damaged too. A missing file skips the
    // warning and starts empty.
    if (text && m_Document.load_buffer(text->data(), text->size()) && Root()) return;
    if (text) Console::Print(LogType::Warning, "damaged preferences moved to " + Files::SetAside(StorePath()).string());
    // A failed load can leave part of a tree behind, which must not mix with the new root.
    m_Document.reset();
    m_Document.append_child(kRoot);
  }

  pugi::xml_node Find(const std::string& key) const { return Root().find_child_by_attribute("key", key.c_str()); }

  // Missing nodes and attributes come back as null handles, which yield the getter's fallback. So
  // does a key stored under another kind, though `Find` still sees it.
  pugi::xml_attribute Value(const char* kind, const std::string& key) const {
    return Root().find_child_by_attribute(kind, "key", key.c_str()).attribute("value");
  }

  void Set(const char* kind, const std::string& key, const std::string& value) {
    // Entries of every kind go, so a key that was an Int and is set as a Float keeps only the
    // Float.
    RemoveAll(key);
    pugi::xml_node entry = Root().append_child(kind);
    entry.append_attribute("key") = key.c_str();
    entry.append_attribute("value") = value.c_str();
    Save();
  }

  void Delete(const std::string& key) {
    // Deleting an absent key leaves the file unwritten.
    if (RemoveAll(key)) Save();
  }

 private:
  pugi::xml_node Root() const { return m_Document.child(kRoot); }

  /// A file from elsewhere may name a key more than once, and a getter would find the entry that was left.
  bool RemoveAll(const std::string& key) {
    bool removed = false;
    while (Root().remove_child(Find(key))) removed = true;
    return removed;
  }

  void Save() const {
    std::ostringstream text;
    m_Document.save(text);
    SavedFiles::Replace(StorePath(), text.str());
  }

  pugi::xml_document m_Document;
};

}  // namespace

int Preferences::GetInt(const std::string& key, int fallback) { return Store().Value("Int", key).as_int(fallback); }

float Preferences::GetFloat(const std::string& key, float fallback) {
  return Store().Value("Float", key).as_float(fallback);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  // The text belongs to the temporary store; it is copied into the result before the store is
  // destroyed.
  return Store().Value("String", key).as_string(fallback.c_str());
}

void Preferences::SetInt(const std::string& key, int value) { Store().Set("Int", key, std::to_string(value)); }
// Formatting with "{}" gives the shortest text that reads back as the same float, where
// `std::to_string` would stop at six decimals.
void Preferences::SetFloat(const std::string& key, float value) { Store().Set("Float", key, fmt::format("{}", value)); }
void Preferences::SetString(const std::string& key, const std::string& value) { Store().Set("String", key, value); }

bool Preferences::HasKey(const std::string& key) { return !Store().Find(key).empty(); }
void Preferences::DeleteKey(const std::string& key) { Store().Delete(key); }
void Preferences::DeleteAll() { SavedFiles::Remove(StorePath()); }
