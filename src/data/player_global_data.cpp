/*
 * Gives the rest of the game its access to the player's values and saves each change as it is
 * made. Setters of account fields go through Store, which changes one field of PlayerData and
 * writes the whole record. Smaller counters have keys of their own in the per-account store, and
 * values kept per level share one JSON table per key. The head picture is loaded on demand and
 * then kept for later images.
 */
#include "data/player_global_data.h"

#include <fmt/core.h>
#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/counts.h"
#include "core/message_bus.h"
#include "core/stored_time.h"
#include "core/util.h"
#include "data/account_data.h"
#include "engine/base/preferences.h"
#include "engine/text/utf8.h"
#include "engine/widgets/image.h"
#include "resources/resource_manager.h"
#include "resources/web_client.h"

namespace {

using AccountDataManager::GetInt;
using AccountDataManager::SetInt;

// Used with Preferences directly and not with AccountDataManager, unlike the counters beside it,
// so the value does not belong to one account.
constexpr char kTapjoyRewardKey[] = "TapjoyRewardKey";
// Matches the value of `heapicPath` that stands for the player's photo; other values are read as
// the number of a built-in picture.
constexpr char kOwnPhoto[] = "-1";
/// In place of a small level, for a value of the whole level.
constexpr int kWholeLevel = -1;

constexpr size_t kGuestNameDigits = 8;
// Names of up to 13 characters are shown whole. A longer one is cut to its first 11 with three
// dots added, so 20 characters become 14.
constexpr size_t kLongestShownName = 13;
constexpr size_t kShortenedName = 11;

const Setting kGoogleMarketUrl{"GoogleMarketUrl",
                               "https://example.com/google/details?id=com.Tervalo.Lumenfold&q=bingo%20games"};
const Setting kAmazonMarketUrl{"AmazonMarketUrl",
                               "https://example.com/amazon/android?p=com.Tervalo.Lumenfold&s=bingo%20games"};
const Setting kGoogleWebUrl{"GoogleWebUrl", "https://example.com/google/store?id=com.Tervalo.Lumenfold"};
const Setting kAmazonWebUrl{"AmazonWebUrl", "https://example.com/amazon/store?p=com.Tervalo.Lumenfold"};
const Setting kRecommendedAppUrl{"RecommendedAppUrl",
                                 "https://example.com/google/details?id=com.Tervalo.Velmorrand&q=bingo"};

// The type is deduced from the field alone, and the value converts to it. Calling i() first also
// loads the record, without which Save would write nothing.
template <class T>
void Store(T PlayerData::*field, std::type_identity_t<T> value) {
  PlayerData::i().*field = std::move(value);
  PlayerData::Save();
}

std::string LinkOfChannel(const Setting& google, const Setting& amazon) {
  if (AppConst::Channel == GameChannel::Google) return google.Value();
  // A channel other than these two has no link, so callers must expect an empty text.
  return AppConst::Channel == GameChannel::Amazon ? amazon.Value() : "";
}

/// Read anew each time, so that it is right after a pull and after an account switch.
Json PerLevelTable(const std::string& key) { return JsonExtensions::DecodeJson(AccountDataManager::GetString(key)); }

}  // namespace

void PlayerGlobalData::ResetOnGameStart() { getCoinForNowBureau = getXpForNowBureau = getDiamonForNowBureau = 0; }

std::string PlayerGlobalData::levelBundleName() {
  return fmt::format("{}{}/", BingoContString::levelBundleNamePrefix(), gameNowPlayTypeLevel);
}

void PlayerGlobalData::SetPlayerName(const std::string& name) { Store(&PlayerData::name, name); }
void PlayerGlobalData::SetPlayerCurrentLevel(int level) { Store(&PlayerData::level, level); }
void PlayerGlobalData::SetPlayerXpNumber(int xp) { Store(&PlayerData::xpCount, xp); }
void PlayerGlobalData::SetInvitPeople(const std::string& inviter) { Store(&PlayerData::invitePeople, inviter); }
void PlayerGlobalData::SetInvitCode(const std::string& code) { Store(&PlayerData::inviteCode, code); }
void PlayerGlobalData::SetUniqueId(const std::string& id) { Store(&PlayerData::uniqueId, id); }
// Only 1 counts as bought; any other number switches the flag off.
void PlayerGlobalData::SetPlayerBuyRemoveAd(int bought) { Store(&PlayerData::isReoveAd, bought == 1); }
void PlayerGlobalData::SetPlayerUseHeadPicIndex(const std::string& choice) { Store(&PlayerData::heapicPath, choice); }
// A balance stops at 0, so spending more than there is leaves nothing rather than a debt.
void PlayerGlobalData::SetPlayerCoinCount(int64_t count) { Store(&PlayerData::coinCount, std::max<int64_t>(count, 0)); }
void PlayerGlobalData::SetPlayerDiamonCount(int64_t count) {
  Store(&PlayerData::diamonCount, std::max<int64_t>(count, 0));
}

std::string PlayerGlobalData::GetPlayerName() {
  // A player without a name gets a guest name, "G_" and random digits, on the first request. It is
  // saved at once, so later calls return the same one.
  if (PlayerName().empty()) {
    std::string name = "G_";
    for (size_t i = 0; i < kGuestNameDigits; ++i) name += std::to_string(Random::Range(1, 10));
    SetPlayerName(name);
  }
  // Length and cut are counted in decoded characters. Cutting the UTF-8 bytes could split a
  // character in two.
  const std::u32string characters = DecodeUtf8(PlayerName());
  if (characters.size() <= kLongestShownName) return PlayerName();
  return EncodeUtf8(characters.substr(0, kShortenedName)) + "...";
}

void PlayerGlobalData::ChanageCoin(int count, bool isSendMessage) {
  // The message goes out before the balance is changed and carries the requested amount, not the
  // real difference. With 50 coins and a count of -80 it says -80, while the stored balance ends
  // at 0.
  if (isSendMessage) MessageManger::SendMessage(ProjectMessage::CoinCountChange, count);
  SetPlayerCoinCount(Counts::SaturatingAdd(PlayerCoinCount(), count));
}

void PlayerGlobalData::ChangeDiamon(int count, bool isSendMessage) {
  // Same order as in ChanageCoin: listeners are told the requested change before the new balance
  // is stored.
  if (isSendMessage) MessageManger::SendMessage(ProjectMessage::DiamonCountChange, count);
  SetPlayerDiamonCount(Counts::SaturatingAdd(PlayerDiamonCount(), count));
}

void PlayerGlobalData::SetHeadPicSprite(const Ref<Image>& image) {
  if (!image) return;
  // A picture that is already loaded wins over the stored choice, which is looked at only while
  // there is none.
  if (headPicSprite()) {
    image->sprite = headPicSprite();
  } else if (playerUseHeadPicIndex() != kOwnPhoto) {
    // A choice that is no number becomes 0, which LoadLocalHeadPic answers with its last picture.
    // The sprite is kept as well as shown, so the next image needs no load.
    image->sprite = headPicSprite() = LoadLocalHeadPic(Util::TryParseInt(playerUseHeadPicIndex()).value_or(0), image);
  } else {
    const std::string url = "file://" + ProjectContString::HeadPicDir() + ProjectContString::headPicTempImageName;
    // The callback holds its own reference to the image and tests it again, as the image may be
    // gone when the photo arrives. The photo is kept even then. A failed load changes nothing, so
    // the next call tries again.
    WWWResouceMannager::instance().LoadSprite(url, [image](const SpriteRef& photo) {
      if (!photo) return;
      headPicSprite() = photo;
      if (image) image->sprite = photo;
    });
  }
}

SpriteRef PlayerGlobalData::LoadLocalHeadPic(int index, const Ref<Living>& owner) {
  // Pictures are numbered from 1 to localHeadpicCount, and an index outside that range gets the
  // last one.
  if (index < 1 || index > BingoConfig::localHeadpicCount) index = BingoConfig::localHeadpicCount;
  return ResourceManager::instance().LoadAsset<Sprite>(ProjectContString::localHeadPicBundleName, std::to_string(index),
                                                       owner);
}

int PlayerGlobalData::IntoGameTimes() { return GetInt(SampleDataKey::playerPalyTimesKey); }
void PlayerGlobalData::SetIntoGameTimes(int times) { SetInt(SampleDataKey::playerPalyTimesKey, times); }
// The count is stored under a key whose name speaks of a head picture path. The getter and the
// setter must keep sharing it, and no path may be stored there, or the count is lost.
int PlayerGlobalData::PlayerIntoLevelAllTimes() { return GetInt(SampleDataKey::PlayerHeadPicNetWorkPathkey); }
void PlayerGlobalData::SetPlayerIntoLevelAllTimes(int times) {
  SetInt(SampleDataKey::PlayerHeadPicNetWorkPathkey, times);
}
int PlayerGlobalData::PlayerSexType() { return GetInt(SampleDataKey::PlayerSexTypeKey, 1); }
void PlayerGlobalData::SetPlayerSexType(int type) { SetInt(SampleDataKey::PlayerSexTypeKey, type); }
int PlayerGlobalData::gameRateState() { return GetInt(SampleDataKey::PlayerGameRateStateKey); }
void PlayerGlobalData::SetGameRateState(int state) { SetInt(SampleDataKey::PlayerGameRateStateKey, state); }
int PlayerGlobalData::gameRateLastLevel() { return GetInt(SampleDataKey::playerGameRateLastKey); }
void PlayerGlobalData::SetGameRateLastLevel(int level) { SetInt(SampleDataKey::playerGameRateLastKey, level); }
int PlayerGlobalData::TapjoyReward() { return Preferences::GetInt(kTapjoyRewardKey); }
void PlayerGlobalData::SetTapjoyReward(int count) { Preferences::SetInt(kTapjoyRewardKey, count); }

std::string PlayerGlobalData::playerInstallAppTime() {
  return AccountDataManager::GetString(SampleDataKey::playerInstallAppTimeKey);
}

void PlayerGlobalData::SetPlayerInstallAppTime(const std::string& ticks) {
  AccountDataManager::SetString(SampleDataKey::playerInstallAppTimeKey, ticks);
}

TimeSpan PlayerGlobalData::playerInstallTimeForNow() {
  const std::optional<DateTime> installed = ParseStoredTime(playerInstallAppTime());
  // An install time that is missing or cannot be parsed counts as installed just now, so callers
  // get zero and not an error.
  return installed ? DateTime::Now() - *installed : TimeSpan::zero();
}

std::string PlayerGlobalData::GetPlayerSaveDataKey(GamePlayType type, int level, int smallLevel) {
  // Level 3 with small level 2 ends in "_3_2", and a value of the whole level 3 ends in "_3_-1".
  // Saved tables are searched by this text, so its form must not change.
  return fmt::format("{}_{}_{}", ToString(type), level, smallLevel);
}

Json PlayerGlobalData::GetPlayerSaveData(const std::string& key, const Json& fallback, GamePlayType type, int level,
                                         int smallLevel) {
  const Json value = PerLevelTable(key)[GetPlayerSaveDataKey(type, level, smallLevel)];
  // A null entry is treated like a missing one, so the fallback covers both.
  return value.IsNull() ? fallback : value;
}

void PlayerGlobalData::SavePlayerData(const std::string& key, const Json& value, GamePlayType type, int level,
                                      int smallLevel) {
  Json table = PerLevelTable(key);
  const std::string entry = GetPlayerSaveDataKey(type, level, smallLevel);
  // The whole table is read, changed in one entry and written back, which keeps the values of the
  // other levels. Nothing is written when the entry already holds the value.
  if (table[entry] != value) AccountDataManager::SetString(key, table.Set(entry, value).Dump());
}

int PlayerGlobalData::playerIntoCurrentLevelTimes() {
  // The type and level are the ones being played at the time of the call, so both must be set
  // before this is read or written. A level without an entry gives 0.
  return GetPlayerSaveData(SampleDataKey::playerPlayCurrentLevelTimeskey, 0, currentPlayType, gameNowPlayTypeLevel,
                           kWholeLevel)
      .AsInt();
}

void PlayerGlobalData::SetPlayerIntoCurrentLevelTimes(int times) {
  SavePlayerData(SampleDataKey::playerPlayCurrentLevelTimeskey, times, currentPlayType, gameNowPlayTypeLevel,
                 kWholeLevel);
}

std::string PlayerGlobalData::appMarketUrl() { return LinkOfChannel(kGoogleMarketUrl, kAmazonMarketUrl); }
std::string PlayerGlobalData::httpAppMarketUrl() { return LinkOfChannel(kGoogleWebUrl, kAmazonWebUrl); }
// The same link serves every channel, unlike the two above.
std::string PlayerGlobalData::appQuitReconmentAppUrl() { return kRecommendedAppUrl.Value(); }
