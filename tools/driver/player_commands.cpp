// The commands that read and change what the game stores about its player.

#include "core/util.h"
#include "data/account_data.h"
#include "data/player_data.h"
#include "driver/driver.h"

namespace {

void RequireAccount() {
  if (!AccountDataManager::isInit()) throw std::runtime_error("no account is open yet");
}

void SetPlayerField(const std::string& field, const std::string& text) {
  const Json old = PlayerData::i().ToJson()[field];
  // A field that exists but holds null is refused as well, since its type could not be told.
  if (old.IsNull()) throw std::runtime_error("the player record has no field \"" + field + "\"");
  // The present value decides how the text is read: 12 stays the string "12" in a text field and
  // becomes a number elsewhere.
  const Json value = old.IsString() ? Json(text) : Json::Parse(text);
  // The value is tried on a copy, so one that does not fit leaves the live record and the saved
  // one as they were.
  PlayerData changed = PlayerData::i();
  changed.Read({{field, value}});
  // Reading the field back catches a value that Read skipped or converted.
  if (changed.ToJson()[field] != value) throw std::runtime_error("\"" + text + "\" does not fit " + field);
  PlayerData::i() = changed;
  PlayerData::Save();
}

// Without arguments this only reads, and needs no open account. After a change it answers with the
// whole updated record.
Json Player(Driver&, Arguments& arguments) {
  if (!arguments.Empty()) {
    RequireAccount();
    const std::string field = arguments.Word("a field");
    SetPlayerField(field, arguments.Rest("a value"));
  }
  Json record = PlayerData::i().ToJson();
  return {{"player", record.Set("isLogin", PlayerData::i().isLogin)}};
}

Json Store(Driver&, Arguments& arguments) {
  RequireAccount();
  const std::string key = arguments.Word("a key");
  // Writes before the read below, so the answer shows what the store holds afterwards.
  if (!arguments.Empty()) AccountDataManager::SetInt(key, Util::Int(arguments.Rest("an integer")));
  return {{"value", AccountDataManager::GetValue(key)}};
}

/// For the values that the game keeps as text, such as its lists in JSON.
Json StoreText(Driver&, Arguments& arguments) {
  RequireAccount();
  const std::string key = arguments.Word("a key");
  if (!arguments.Empty()) AccountDataManager::SetString(key, arguments.Rest("a text"));
  return {{"value", AccountDataManager::GetValue(key)}};
}

const bool kAdded = Driver::AddCommands({{"player", Player}, {"store", Store}, {"store-text", StoreText}});

}  // namespace
