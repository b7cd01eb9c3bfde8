/*
 * Fills one leaderboard row from a JSON entry: rank, medal, friend mark, head picture and totals.
 * Show stores the player's id, which a tap on the background later uses to open the details. Rows
 * can be shown again with another entry, so each setter switches its parts off as well as on.
 */
#include "lobby/leaderboard/board_row.h"

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "social/friends.h"
#include "social/profile/head_picture.h"

REGISTER_COMPONENT(BesideTheLinePlayerCtrl);

namespace {
// Must agree with the number of children of "TopMark": with three medals, ranks 1 to 3 show a
// medal in place of a number.
constexpr int kFirstWithoutMedal = 4;
constexpr int kFirstBigNumber = 100;
constexpr int kBingosStartUseUnit = 1'000'000;
}  // namespace

// Division drops the remainder, so nothing is rounded up: 9,999 stays "9999", 12,999 becomes "12K"
// and 999,999 becomes "999K".
std::string BesideTheLinePlayerCtrl::GetNumberString(int64_t rank) {
  if (rank < 10'000) return std::to_string(rank);
  return rank < 1'000'000 ? std::to_string(rank / 1000) + "K" : std::to_string(rank / 1'000'000) + "M";
}

void BesideTheLinePlayerCtrl::Awake() {
  Get<Button>("BackGround")->onClick += Bind(&BesideTheLinePlayerCtrl::OnClickDetailButton);
}

void BesideTheLinePlayerCtrl::Show(const Json& entry) {
  SetGameId(entry["GameId"].Text());
  const int64_t rank = JsonExtensions::GetLong(entry, "Rank");
  SetNumber(rank);
  // Medals are children counted from 0, so rank 1 takes child 0. A rank of 0 or below shows
  // neither a medal nor a number.
  SetTopMark(rank - 1);
  Get<PlayerHeadPicCtrl>()->Show(_gameId, entry["HeadPic"].Text(), entry["Name"].Text());

  const auto showCount = [&](const char* label, const char* key, int threshold) {
    Get<Text>(label)->text = PlayerGlobalData::GetBigNumberString2(JsonExtensions::GetLong(entry, key), threshold);
  };
  showCount("BingoCount", "BingoCount", kBingosStartUseUnit);
  showCount("Diamon", "DiamonCount", BingoConfig::diamonStartUseUnite);
  showCount("Coin", "CoinCount", BingoConfig::coinStartUseUnite);
}

void BesideTheLinePlayerCtrl::SetGameId(const std::string& gameId) {
  _gameId = gameId;
  Child("IsFriends")->SetActive(FriendsManager::instance().GetFriend(gameId));
}

void BesideTheLinePlayerCtrl::SetNumber(int64_t rank) {
  Child("Number")->SetActive(rank >= kFirstWithoutMedal && rank < kFirstBigNumber);
  Child("BigNumber")->SetActive(rank >= kFirstBigNumber);
  Get<Text>("Number")->text = Get<Text>("BigNumber")->text = GetNumberString(rank);
}

void BesideTheLinePlayerCtrl::SetTopMark(int64_t medal) {
  const Ref<Object> medals = Child("TopMark");
  medals->SetActive(medal >= 0 && medal < medals->ChildCount());
  if (medals->ActiveSelf()) BingoCommonFunction::ShowChild(medals, static_cast<int>(medal));
}

void BesideTheLinePlayerCtrl::OnClickDetailButton() { BingoCommonFunction::ShowPlayerDetail(_gameId); }
