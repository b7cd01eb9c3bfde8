/*
 * Keeps the current account's two records, player and statistics, in memory and moves them between
 * structs and JSON text in the per-user store. One list of fields per record drives both Encode
 * and Decode, so a field added there is saved and read alike. Get loads a record on first use,
 * callers change it in place, and Save writes it back as a whole. The server's user table and the
 * short summary of another player use key names of their own.
 */
#include "data/player_data.h"

#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/json_field.h"
#include "data/player_global_data.h"

namespace {

// The stored fields of each record, in their stored order.

void VisitFields(const PlayerData&, auto visit) {
  // These keys are the names in data already saved, spellings such as "eamil" and "diamonCount"
  // included. With a changed key the old value would no longer be found and the field would keep
  // its default. The unnamed parameter only selects the overload.
  visit("uniqueId", &PlayerData::uniqueId);
  visit("gameId", &PlayerData::gameId);
  visit("inviteCode", &PlayerData::inviteCode);
  visit("invitePeople", &PlayerData::invitePeople);
  visit("inviteReward", &PlayerData::inviteReward);
  visit("name", &PlayerData::name);
  visit("eamil", &PlayerData::eamil);
  visit("heapicPath", &PlayerData::heapicPath);
  visit("gender", &PlayerData::gender);
  visit("logintype", &PlayerData::logintype);
  visit("firstLoginTime", &PlayerData::firstLoginTime);
  visit("coinCount", &PlayerData::coinCount);
  visit("diamonCount", &PlayerData::diamonCount);
  visit("level", &PlayerData::level);
  visit("xpCount", &PlayerData::xpCount);
  visit("keyCount", &PlayerData::keyCount);
  visit("power", &PlayerData::power);
  visit("specilPass", &PlayerData::specilPass);
  visit("classPass", &PlayerData::classPass);
  visit("viplevel", &PlayerData::viplevel);
  visit("vipXpCount", &PlayerData::vipXpCount);
  visit("isReoveAd", &PlayerData::isReoveAd);
  visit("version", &PlayerData::version);
}

void VisitFields(const PlayerDeatilData&, auto visit) {
  visit("Totalbingos", &PlayerDeatilData::Totalbingos);
  visit("Cardsplayed", &PlayerDeatilData::Cardsplayed);
  visit("Hoursbonus2", &PlayerDeatilData::Hoursbonus2);
  visit("Dailychallengebonus", &PlayerDeatilData::Dailychallengebonus);
  visit("Completedpuzzles", &PlayerDeatilData::Completedpuzzles);
  visit("Friends", &PlayerDeatilData::Friends);
  visit("Likes", &PlayerDeatilData::Likes);
  visit("Publicinfo", &PlayerDeatilData::Publicinfo);
  visit("Allowaddfirend", &PlayerDeatilData::Allowaddfirend);
  visit("OpenThemeCount", &PlayerDeatilData::OpenThemeCount);
}

Json Encode(const auto& record) {
  Json stored;
  VisitFields(record, [&](const char* key, auto field) { stored.Set(key, record.*field); });
  return stored;
}

void Decode(auto& record, const Json& stored) {
  // The result of ReadJsonField is ignored on purpose: a missing or unusable value just leaves its
  // field alone, and the remaining fields are still read.
  VisitFields(record, [&](const char* key, auto field) { ReadJsonField(stored, key, record.*field); });
}

/// What a file or the server says the player holds, or has done, is never below 0, and the level never below 1.
void HoldCounts(PlayerData& player) {
  player.level = PlayerGlobalData::HeldLevel(player.level);
  for (int64_t* count : {&player.coinCount, &player.diamonCount}) *count = Counts::Held<int64_t>(*count);
  for (int* count : {&player.xpCount, &player.keyCount, &player.inviteReward}) *count = Counts::Held<int>(*count);
}

void HoldCounts(PlayerDeatilData& statistics) {
  // The two privacy switches are no counts and stay out of this list.
  for (int* count :
       {&statistics.Totalbingos, &statistics.Cardsplayed, &statistics.Hoursbonus2, &statistics.Dailychallengebonus,
        &statistics.Completedpuzzles, &statistics.Friends, &statistics.Likes, &statistics.OpenThemeCount}) {
    *count = Counts::Held<int>(*count);
  }
}

/// The current account's record under one key of the per-user store.
template <class Record>
struct StoredRecord {
  Record& Get() {
    return loaded.Get([this] {
      // Reading starts from a fresh record, so a field that the stored text lacks keeps its
      // initial value, such as 300 for diamonCount.
      Record record;
      record.Read(JsonExtensions::DecodeJson(AccountDataManager::GetString(key)));
      return record;
    });
  }

  void Save() {
    // Peek yields null while nothing is loaded. Get would read the record here only to write it
    // back unchanged.
    if (const Record* record = loaded.Peek()) AccountDataManager::SetString(key, record->ToJson().Dump());
  }

  const char* key;
  PerAccount<Record> loaded;
};

StoredRecord<PlayerData> player{SampleDataKey::playerDatakey};
StoredRecord<PlayerDeatilData> statistics{SampleDataKey::playerDetailkey};

}  // namespace

PlayerData& PlayerData::i() { return player.Get(); }
void PlayerData::Save() { player.Save(); }
void PlayerData::Destroy() { player.loaded.Forget(); }
Json PlayerData::ToJson() const { return Encode(*this); }
void PlayerData::Read(const Json& stored) {
  Decode(*this, stored);
  // Has to follow Decode, which takes numbers as they are stored, negative ones included.
  HoldCounts(*this);
}

// Replaces only the identity, invitation and login fields that the table has; coins, level and
// other progress are not touched. The keys differ from the stored ones: "Email" fills eamil and
// "Regtime" fills firstLoginTime.
void PlayerData::ReadUserTable(const Json& user) {
  ReadJsonField(user, "Uniqueid", uniqueId);
  ReadJsonField(user, "Gameid", gameId);
  ReadJsonField(user, "Invitecode", inviteCode);
  ReadJsonField(user, "Invitepeople", invitePeople);
  ReadJsonField(user, "Invitereward", inviteReward);
  ReadJsonField(user, "Name", name);
  ReadJsonField(user, "Email", eamil);
  ReadJsonField(user, "Headpicpath", heapicPath);
  ReadJsonField(user, "Usertype", logintype);
  ReadJsonField(user, "Regtime", firstLoginTime);
}

PlayerDeatilData& PlayerDeatilData::i() { return statistics.Get(); }
void PlayerDeatilData::Save() { statistics.Save(); }
void PlayerDeatilData::Destroy() { statistics.loaded.Forget(); }
Json PlayerDeatilData::ToJson() const { return Encode(*this); }
void PlayerDeatilData::Read(const Json& stored) {
  Decode(*this, stored);
  HoldCounts(*this);
}

std::optional<UserBaseInfo> UserBaseInfo::HashTableToBaseInfo(const Json& table) {
  if (!table.IsObject()) return std::nullopt;
  // The values follow the order in which the struct declares its fields. The first four are all
  // strings, so the compiler would not notice a swap.
  return UserBaseInfo{table["UniqueId"].Text(), table["GameId"].Text(), table["Name"].Text(), table["HeadPic"].Text(),
                      JsonExtensions::GetInt(table, "UserType")};
}

Json UserBaseInfo::BaseInfoToHashTable(const std::optional<UserBaseInfo>& info) {
  // The null made here reads back as no player, since HashTableToBaseInfo accepts only an object.
  if (!info) return nullptr;
  return {{"UniqueId", info->UniqueId},
          {"GameId", info->GameId},
          {"Name", info->Name},
          {"HeadPic", info->HeadPic},
          {"UserType", info->UserType}};
}

// Follows the current account, whose record is loaded first if need be.
std::string ProjectContString::HeadPicDir() { return GetHeadPicDirByUse(PlayerData::i().uniqueId); }
