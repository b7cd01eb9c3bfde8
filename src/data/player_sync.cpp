/*
 * Keeps the player's values, statistics and puzzles in step with the server, with a version number
 * deciding which side gives way. Each recorded event or round raises the local version by 1, and
 * SyncByVersion compares it with the server's. A push sends the values as one JSON message and the
 * puzzle file as raw bytes. A pull writes into the same shared PlayerData and PlayerDeatilData
 * objects that the recording methods count in, and saves them with the version last.
 */
#include "data/player_sync.h"

#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/counts.h"
#include "core/util.h"
#include "data/account_data.h"
#include "data/json_field.h"
#include "data/player_data.h"
#include "data/player_global_data.h"
#include "data/puzzle_record.h"
#include "net/network_manager.h"
#include "net/replies.h"
#include "resources/web_client.h"

namespace {

constexpr int kDaysOfHistory = 30;

// SavePlayerEvent consults this list. SavePlayerPlayRecoder does not: it sends PlayARounderGame,
// which is not listed here, by itself.
constexpr std::array _needSyncToServerEvents = {PlayerEvent::WinBingo,     PlayerEvent::OpenTheme,
                                                PlayerEvent::LevelUp,      PlayerEvent::CompletedPlazz,
                                                PlayerEvent::BuySomeThing, PlayerEvent::IniviteFirend};

// A count that reaches the limit of int stays there. Were the version to wrap to a negative
// number, the server's would look newer and a pull would overwrite local progress.
void AddTo(int& count, int change) { count = Counts::SaturatingAdd(count, change); }

/// Sends the player's values, with the power-ups as they are once a new player's have been seeded: the server must
/// never get an empty inventory for a player who has one. Should they be out of reach, the server keeps its own.
void SendPlayerDetail(Json update) {
  std::string power;
  // If seeding throws, the text stays empty, and the line below then takes the key out of the
  // message.
  Util::Attempt("the power-ups are not sent: ", [&] { power = BingoDataMannager::SeededToolsData(); });
  // The key has to be removed, not just left alone, because the callers put a null under it as a
  // placeholder.
  power.empty() ? void(update.Remove(BingoContString::S2C_Power)) : void(update.Set(BingoContString::S2C_Power, power));
  SendToServer(BingoNetPrt::UpdatePlayerDetail, update);
}

}  // namespace

void PlayerDataManager::SyncByVersion(const Json& user, const Json& detail) {
  // This stays -1 when the server's table has no version, so a local version of 0 or more leads to
  // a push.
  int serverVersion = -1;
  ReadJsonField(detail, "Version", serverVersion);
  // With a local version of 7, a server at 7 gets a push and a server at 8 causes a pull.
  PlayerData::i().version >= serverVersion ? Do_C2S_Aync() : Do_S2C_Sync(user, detail);
}

void PlayerDataManager::Do_C2S_Aync() {
  if (!NetworkManager::sconnected() || !PlayerData::i().isLogin) return;
  UpdateDetailData();
  SyncC2S_UserDetail();
  SyncC2S_PlazzData();
}

// The values are applied and saved before this returns. Only the puzzles arrive later, and the
// callback waits for those.
void PlayerDataManager::Do_S2C_Sync(const Json& /*user*/, const Json& detail, Action<> callback) {
  SyncS2C_UserDetail(detail);
  SyncS2C_PlazzData(PlayerData::i().uniqueId, PlayerData::i().gameId, [callback](int) { callback(); });
}

void PlayerDataManager::SyncS2C_UserData(const Json& user) { PlayerData::i().ReadUserTable(user); }

void PlayerDataManager::UpdateLikeCount(const Json& detail) {
  ReadJsonField(detail, "Likes", PlayerDeatilData::i().Likes);
  ReadJsonField(detail, "Friends", PlayerDeatilData::i().Friends);
}

void PlayerDataManager::SyncS2C_UserDetail(const Json& detail) {
  // The level progress is a text with JSON of its own inside, so it is decoded apart from the
  // other fields. It is stored first because the version has to come after everything else.
  DecodeClassPss(detail["Classpass"].Text());

  // The server's keys for the statistics are the stored ones, but for this one.
  PlayerDeatilData::i().Read(detail);
  ReadJsonCount(detail, "Openthemes", PlayerDeatilData::i().OpenThemeCount);
  PlayerDeatilData::Save();

  // The version is saved last, so that a pull cut short by a kill is repeated.
  PlayerData& player = PlayerData::i();
  // The level is limited only when the server sent one; a missing key leaves the local level
  // untouched.
  if (ReadJsonField(detail, "Level", player.level)) player.level = PlayerGlobalData::HeldLevel(player.level);
  ReadJsonCount(detail, "Xpnumber", player.xpCount);
  ReadJsonCount(detail, "Coin", player.coinCount);
  ReadJsonCount(detail, "Diamon", player.diamonCount);
  ReadJsonCount(detail, "Key", player.keyCount);
  ReadJsonField(detail, "Power", player.power);
  ReadJsonField(detail, "Isreomvead", player.isReoveAd);
  // Taking over the server's number makes the two sides equal: a local 5 becomes 8 after a pull
  // from 8. The next login then finds a tie and pushes, unless the server has moved on.
  ReadJsonField(detail, "Version", player.version);
  PlayerData::Save();
}

void PlayerDataManager::SyncS2C_PlazzData(const std::string& uniqueId, const std::string& gameId,
                                          Action<int> callback) {
  // The account's id is captured by value, so the bytes go to the account that asked for them even
  // if another one is logged in when they arrive.
  WWWResouceMannager::instance().DownloadFile<std::string>(
      ProjectContString::cmd_GetPlazzData, gameId, {}, [uniqueId, callback](int result, const std::string& bytes) {
        // The order matters: the local file is only touched after a download that succeeded, and
        // RestPlazzData still refuses bytes that it cannot read to the end.
        callback(result == 1 && PlazzRecoder::RestPlazzData(uniqueId, bytes) ? 1 : 0);
      });
}

// Checks neither the connection nor the login; Do_C2S_Aync does that before calling it. The
// version travels with the values that it describes, for a later comparison in SyncByVersion.
void PlayerDataManager::SyncC2S_UserDetail() {
  const PlayerData& player = PlayerData::i();
  const PlayerDeatilData& statistics = PlayerDeatilData::i();
  SendPlayerDetail({{"Level", player.level},
                    {"Coin", player.coinCount},
                    {"Diamon", player.diamonCount},
                    {"Key", player.keyCount},
                    {"Power", nullptr},  // Filled in once seeded.
                    {"Classpass", EncodeClassPass()},
                    {"Xpnumber", player.xpCount},
                    {"Isreomvead", player.isReoveAd},
                    {"Openthemes", statistics.OpenThemeCount},
                    {"Cardsplayed", statistics.Cardsplayed},
                    {"Hoursbonus2", statistics.Hoursbonus2},
                    {"Dailychallengebonus", statistics.Dailychallengebonus},
                    {"Completedpuzzles", statistics.Completedpuzzles},
                    {"Publicinfo", statistics.Publicinfo},
                    {"Allowaddfirend", statistics.Allowaddfirend},
                    {"Version", player.version}});
}

// A smaller message than SyncC2S_UserDetail: the level, the statistics and the version are left
// out, so it does not by itself tell the server of a newer version.
void PlayerDataManager::SyncC2S_UserBaseData() {
  using namespace BingoContString;
  const PlayerData& player = PlayerData::i();
  if (!player.isLogin) return;
  SendPlayerDetail({{S2C_Coin, player.coinCount},
                    {S2C_Diamon, player.diamonCount},
                    {S2C_Key, player.keyCount},
                    {S2C_Power, nullptr}});  // Filled in once seeded.
}

void PlayerDataManager::SyncC2S_PlazzData() {
  const std::optional<std::string> bytes = PlazzRecoder::GetPlazzData();
  // An account without a puzzle file uploads nothing, so the server's copy is not replaced by an
  // empty one.
  if (!bytes) return;
  WWWResouceMannager::instance().UpLoadFile(
      ProjectContString::cmd_UpLoadPlazzData, PlayerData::i().gameId, *bytes, {},
      [](int result) { Util::LogWarning(result == 1 ? "upload plazz data sucess" : "upload plazz data fail"); });
}

// DecodeClassPss reads this text back, so the two key names have to stay the same in both.
std::string PlayerDataManager::EncodeClassPass() const {
  return Json{{"nowPass", AccountDataManager::GetInt(SampleDataKey::openLevelCountKey)},
              {"small", AccountDataManager::GetString(SampleDataKey::classBingoSamllLevelPassCountKey)}}
      .Dump();
}

void PlayerDataManager::DecodeClassPss(const std::string& text) {
  const Json pass = JsonExtensions::DecodeJson(text);
  if (int openLevels = 0; ReadJsonField(pass, "nowPass", openLevels)) {
    // With 12 rooms, 40 is stored as 12 and 0 as 1. An empty room table counts as one row, which
    // keeps the bounds of the clamp in order.
    const int rows = std::max<int>(PlayerGlobalData::levelConfigs().size(), 1);
    AccountDataManager::SetInt(SampleDataKey::openLevelCountKey, std::clamp(openLevels, 1, rows));
  }
  if (std::string smallLevels; ReadJsonField(pass, "small", smallLevels)) {
    AccountDataManager::SetString(SampleDataKey::classBingoSamllLevelPassCountKey, smallLevels);
  }
}

// The event is counted and put in the local history whether or not the player is logged in; only
// the report depends on the login. The version rises even for events that are not reported.
void PlayerDataManager::SavePlayerEvent(PlayerEvent event, const std::string& data, bool isSave) {
  ChangePlayerData(event, data);
  if (CheckNeedSyncToServer(event) && PlayerData::i().isLogin) SendPlayerEventMessage(event, data);
  PlayerEventRcoder::InserData(event, data, isSave);
  AddTo(PlayerData::i().version, 1);
}

// A round of 4 cards with 2 bingos adds 4 to Cardsplayed, 2 to Totalbingos and 1 to the version.
// The win is recorded here directly and not through SavePlayerEvent, which would raise the version
// a second time.
void PlayerDataManager::SavePlayerPlayRecoder(GamePlayType type, int level, int smallLevel, int cardCount,
                                              int bingoCount, bool isSave) {
  const bool isLogin = PlayerData::i().isLogin;
  if (isLogin) SendPlayerEventMessage(PlayerEvent::PlayARounderGame, std::to_string(cardCount));
  if (bingoCount >= 1) {
    PlayerEventRcoder::InserData(PlayerEvent::WinBingo, std::to_string(bingoCount), isSave);
    AddTo(PlayerDeatilData::i().Totalbingos, bingoCount);
    if (isLogin) SendPlayerEventMessage(PlayerEvent::WinBingo, std::to_string(bingoCount));
  }
  AddTo(PlayerDeatilData::i().Cardsplayed, cardCount);
  PlayGameRecoder::InserData(type, level, smallLevel, cardCount, bingoCount, isSave);
  AddTo(PlayerData::i().version, 1);
}

void PlayerDataManager::ChangePlayerData(PlayerEvent event, const std::string& data) {
  if (event == PlayerEvent::CompletedPlazz) AddTo(PlayerDeatilData::i().Completedpuzzles, 1);
  // For this event the data is the number of themes to add; text that is no number adds 0. A
  // completed puzzle adds 1 whatever its data says.
  if (event == PlayerEvent::OpenTheme) AddTo(PlayerDeatilData::i().OpenThemeCount, Util::TryParseInt(data).value_or(0));
}

bool PlayerDataManager::CheckNeedSyncToServer(PlayerEvent event) {
  return std::ranges::count(_needSyncToServerEvents, event) > 0;
}

void PlayerDataManager::SendPlayerEventMessage(PlayerEvent event, const std::string& data) {
  // For a completed puzzle the server gets "1", while the local history keeps the data as it was
  // given.
  SendToServer(BingoNetPrt::PlayerEventSync,
               {{"EventType", ToString(event)}, {"EventData", event == PlayerEvent::CompletedPlazz ? "1" : data}});
}

// Trims the two local histories only. Neither is part of what the push sends.
void PlayerDataManager::UpdateDetailData() {
  PlayerEventRcoder::Delete(kDaysOfHistory);
  BingoDataBase::DeleteData<PlayGameRecoder>(PlayGameRecoder::dataBaseName, kDaysOfHistory);
}
