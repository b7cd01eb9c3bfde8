#include "bingo/room/bingo_feed.h"

#include "bingo/common_functions.h"
#include "bingo/room/reading_overlay.h"
#include "core/catalogues/constants.h"
#include "core/message_bus.h"
#include "net/replies.h"
#include "social/profile/head_picture.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"
#include "ui/copies.h"

REGISTER_COMPONENT(GetBingoPlayerListCtrl);

namespace {

/// Others' bingos count only from then on, since the round has hardly begun.
constexpr float kQuietTime = 10;
constexpr int kSlotCount = 4;
constexpr float kRowSpacing = 10;
/// A row glides from the start marker to its slot in this time; a row past the last slot leaves once it is there.
constexpr float kMoveTime = 5;
constexpr float kLeaveTime = 1;
/// The player's row waits for a card to show the win, but no longer than this after the bingo.
constexpr float kLongestWaitForCard = 5;

std::string Ordinal(int place) {
  constexpr const char* kFirstThree[] = {"1st", "2nd", "3rd"};
  return place <= std::ssize(kFirstThree) ? kFirstThree[place - 1] : std::to_string(place) + "th";
}

}  // namespace

void GetBingoPlayerListCtrl::Start() {
  _playerItem = Child("Content/Rows/Row");
  _playerItem->SetActive(false);
  RistEvent();
}

void GetBingoPlayerListCtrl::RistEvent() {
  MessageManger& bus = MessageManger::instance();
  bus.AddEvent(ProjectMessage::PlayeGetBingo, Bind(&GetBingoPlayerListCtrl::OnPlayerGetBingo));
  bus.AddEvent(ProjectMessage::CardShowsBingo, Bind(&GetBingoPlayerListCtrl::OnCardShowsBingo));
  bus.AddEvent(ProjectMessage::ReceivePlayerDetailMessage, BingoCommonFunction::OnRecivePlayerDeatilMessage, this);
  After(kQuietTime, [this] {
    ListenToServer(BingoNetPrt::HavePlayerGetBingo, Bind(&GetBingoPlayerListCtrl::OnHavePlayerGetBingo), this);
  });
}

void GetBingoPlayerListCtrl::OnHavePlayerGetBingo(const Json& push) {
  if (_nowGetBingoPlayerCount >= BingoConfig::showGetBingoPlayerMaxCount || !Succeeded(push)) return;
  const std::optional<UserBaseInfo> info = UserBaseInfo::HashTableToBaseInfo(push["Msg"]);
  if (info && info->GameId != PlayerData::i().gameId) DoCreatePlayerItem(*info);
}

void GetBingoPlayerListCtrl::OnPlayerGetBingo() {
  if (++_selfGetBingoTimes > 1) return;
  // The bingo is counted before the card shows it; the list names the player only once the card does.
  if (_cardShowedBingo) return CreateSelfItem();
  After(kLongestWaitForCard, Bind(&GetBingoPlayerListCtrl::CreateSelfItem));
}

void GetBingoPlayerListCtrl::OnCardShowsBingo() {
  _cardShowedBingo = true;
  if (_selfGetBingoTimes > 0) CreateSelfItem();
}

void GetBingoPlayerListCtrl::CreateSelfItem() {
  if (std::exchange(_selfItemCreated, true)) return;
  const PlayerData& self = PlayerData::i();
  DoCreatePlayerItem({self.uniqueId, self.gameId, self.name, self.heapicPath, self.logintype});
}

void GetBingoPlayerListCtrl::DoCreatePlayerItem(const UserBaseInfo& info) {
  if (_nowGetBingoPlayerCount == 0) {
    ReziBingoReadingUICtrl::instance->HideenAndShowPanel(false);
    // The mark only says what the empty list is for; rows gliding over it would leave it half covered.
    for (const char* mark : {"Content/Watermark", "Content/Hint"}) Child(mark)->SetActive(false);
  }
  const Ref<Object> row = CreatePlayerItem(info);
  const int slot = std::min(_nowGetBingoPlayerCount++, kSlotCount - 1);
  // Rows start on the first slot: a new one slides out from under the rows above its own slot, so that it never hides
  // a winner already listed. On the last slot it still lies over the rows there before it.
  if (slot > 0) row->SetSiblingIndex(_rowsAbove[slot - 1]->SiblingIndex());
  if (std::ssize(_rowsAbove) < kSlotCount - 1) _rowsAbove.push_back(row);
  const Vec3 below{0, (_playerItem->Size().y + kRowSpacing) * slot, 0};
  LinerTween::LinerLocalMoveTo(row, _playerItem->LocalPosition() - below, kMoveTime);
  if (_nowGetBingoPlayerCount <= kSlotCount) return;
  After(kMoveTime, [row] {
    AnimationExtent::OrderPlay(row->Get<Animation>());
    DestroyAfter(row, kLeaveTime);
  });
}

Ref<Object> GetBingoPlayerListCtrl::CreatePlayerItem(const UserBaseInfo& info) {
  const Ref<Object> row = ShowCopy(_playerItem);
  row->SetLocalPosition(Child("Content/Rows/CreatePos")->LocalPosition());
  const Ref<PlayerHeadPicCtrl> head = row->Get<PlayerHeadPicCtrl>();
  head->Show(info.GameId, info.HeadPic, Ordinal(_nowGetBingoPlayerCount + 1));
  head->SetOnClickHead(BingoCommonFunction::ShowPlayerDetail);
  return row;
}
