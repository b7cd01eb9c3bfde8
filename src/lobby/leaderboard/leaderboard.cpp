/*
 * Shows the three leaderboards, one for each tab, out of a short-lived memory cache. Choosing a
 * tab looks for its board in the cache; on a miss a request goes out, and the reply is cached
 * before the same lookup runs again and finds it. The scroll list draws its rows from the board
 * now shown, which is shared with the cache. The player's own row is built from the server's rank
 * and score and the local profile.
 */
#include "lobby/leaderboard/leaderboard.h"

#include <fmt/core.h>

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "core/message_bus.h"
#include "core/scheduler.h"
#include "data/cache_data.h"
#include "data/player_data.h"
#include "engine/widgets/text.h"
#include "lobby/leaderboard/board_row.h"
#include "net/replies.h"
#include "social/friend_actions.h"
#include "ui/choices.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"
#include "ui/ui_sound.h"

REGISTER_COMPONENT(BesideTheLineListUICtrl);
REGISTER_COMPONENT(BesideRewardTipUICtrl);

using JsonExtensions::GetInt;

namespace {

constexpr int kBoardCount = 3;
constexpr float kCacheTime = 180;
/// From this rank on, the player's row is pinned under the list.
constexpr int kFirstPinnedRank = 21;

// Uses the same keys as the entries in "Players", so a row can show it like any other. Name,
// picture, diamonds and coins come from the local profile; a negative score is shown as 0.
Json OwnEntry(const Json& self) {
  const PlayerData& player = PlayerData::i();
  return {{"GameId", player.gameId},
          {"Rank", self["Rank"]},
          {"Name", player.name},
          {"BingoCount", std::max(GetInt(self, "Score"), 0)},
          {"DiamonCount", player.diamonCount},
          {"CoinCount", player.coinCount},
          {"HeadPic", player.heapicPath}};
}

}  // namespace

// Shows the two largest units that apply, dropping the rest: 3,700 seconds become "01 H,01 M", and
// 75 become "01 M,15 S".
std::string BesideTheLineListUICtrl::GetTimeString(int seconds) {
  using ConstDefine::Day, ConstDefine::Hour, ConstDefine::Minutes;
  if (seconds <= 0) return "00:00";
  if (seconds >= Day) return fmt::format("{:02} D,{:02} H", seconds / Day, seconds % Day / Hour);
  if (seconds >= Hour) return fmt::format("{:02} H,{:02} M", seconds / Hour, seconds % Hour / Minutes);
  return fmt::format("{:02} M,{:02} S", seconds / Minutes, seconds % Minutes);
}

void BesideTheLineListUICtrl::Start() {
  // The listener has to be in place before ShowUiByShowType below, which may send the request at
  // once.
  ListenToServer(BingoNetPrt::GetRankList, Bind(&BesideTheLineListUICtrl::OnReciveRanklistMessage), this);
  MessageManger::instance().AddEvent(ProjectMessage::ReceivePlayerDetailMessage,
                                     BingoCommonFunction::OnRecivePlayerDeatilMessage, this);
  DismissOn("Content/Close");
  OnClick("Content/Tip", [] { UIManager::instance().OpenUI(UITypeDefine::TopRewardTipUI); });
  OnToggleChosen(Child("Content/Buttons"), Bind([this](int tab) { OnClickMenuItem(tab + 1); }));
  _scrollRect = Get<FixCountScrollRect>("Content/PlayerList");
  // The list gets its data source before it is set up. No board is loaded yet at that point, which
  // is why CanUpdateChildItemDataIndex checks for a null one.
  _scrollRect->RegistDataCtrl(this);
  _scrollRect->InitFixCountScorll();
  ShowUiByShowType(nowShowType);
  PopIn();
}

void BesideTheLineListUICtrl::OnClickMenuItem(int type) {
  // Tapping the tab already chosen neither redraws the board nor asks the server again.
  if (std::exchange(nowShowType, type) != type) ShowUiByShowType(type);
}

void BesideTheLineListUICtrl::ShowUiByShowType(int type) {
  const auto key = s_CacheKeys.find(type);
  const auto cached = key == s_CacheKeys.end()
                          ? std::nullopt
                          : CacheDataManager::instance().GetCacheObj<std::shared_ptr<Board>>(key->second);
  // Until the reply comes, the board shown before stays on screen, since nowShowData is not
  // touched.
  if (!cached) return SendGetRanListMessage(type);
  nowShowData = *cached;
  ShowOwnRow();
  _scrollRect->ReInit();
  Child("Content/Empty")->SetActive(nowShowData->players.empty());
  ShowTime();
  SchudleManger::instance().LoopSchudle(Bind(&BesideTheLineListUICtrl::CountDown), 1);
}

void BesideTheLineListUICtrl::SendGetRanListMessage(int type) {
  if (!FriendActions::RequireOnline()) return;
  SendToServer(BingoNetPrt::GetRankList, {{"RankType", type}});
  TipUIManagerCtrl::instance().ShowWait(true);
}

void BesideTheLineListUICtrl::OnReciveRanklistMessage(const Json& reply) {
  // Comes before the checks, so that a failed reply also takes down the wait sign put up by
  // SendGetRanListMessage.
  TipUIManagerCtrl::instance().ShowWait(false);
  const int type = GetInt(reply, "RankType");
  if (!Succeeded(reply) || type < 1 || type > kBoardCount) return;

  const auto board =
      std::make_shared<Board>(Board{reply["Players"].Items(), reply["Self"], GetInt(reply, "UpdateTime")});
  // The reply lists the best last, and the rows need the best first. The own entry is added after
  // the reversal so that it lands at the bottom; added earlier, it would head the list.
  std::ranges::reverse(board->players);
  const auto isOwn = [](const Json& entry) { return entry["GameId"].Text() == PlayerData::i().gameId; };
  if (GetInt(board->self, "Rank") >= 0 && std::ranges::none_of(board->players, isOwn)) {
    board->players.push_back(OwnEntry(board->self));
  }
  s_CacheKeys[type] = CacheDataManager::instance().Cache(board, kCacheTime);
  // The reply is cached under its own type, but the tab chosen by now is what gets shown. An
  // answer for board 1 that arrives after a switch to board 2 doesn't replace the view.
  ShowUiByShowType(nowShowType);
}

void BesideTheLineListUICtrl::ShowOwnRow() {
  const Ref<BesideTheLinePlayerCtrl> row = Get<BesideTheLinePlayerCtrl>("Content/MY");
  // Rank 20 leaves the pinned row hidden, and 21 shows it. A negative rank, meaning no place,
  // hides it too.
  const bool isPinned = GetInt(nowShowData->self, "Rank") >= kFirstPinnedRank;
  row->SetActive(isPinned);
  if (isPinned) row->Show(OwnEntry(nowShowData->self));
}

bool BesideTheLineListUICtrl::CountDown() {
  --nowShowData->secondsToRefresh;
  ShowTime();
  return true;
}

void BesideTheLineListUICtrl::ShowTime() {
  Get<Text>("Content/RestInfo/Time")->text = GetTimeString(nowShowData->secondsToRefresh);
}

bool BesideTheLineListUICtrl::CanUpdateChildItemDataIndex(int index) {
  return nowShowData && index >= 0 && index < std::ssize(nowShowData->players);
}

void BesideTheLineListUICtrl::CreateChildItem(int index, const Ref<Object>& row) {
  // Filling is shared with UpdateChildItemDataIndex; the sound setup below runs just for rows
  // being created.
  SetObjIndex(index, row);
  Get<UISoundCtrl>()->Init();
}

void BesideTheLineListUICtrl::SetObjIndex(int index, const Ref<Object>& row) const {
  row->Get<BesideTheLinePlayerCtrl>()->Show(nowShowData->players.at(index));
}

void BesideRewardTipUICtrl::Start() {
  DismissOn("Content/Close");
  PopIn();
}
