#pragma once

#include "engine/base/ref.h"

class Component;
class Json;

struct NoPayload {};

/// The id of a bus event together with the type of what it carries, so that a mismatch does not compile.
template <class Payload = NoPayload>
struct MessageId {
  int id;
};

struct PackageProgress {
  int packageId = 0;
  /// From 0 to 100.
  int percent = 0;
};

/// The events of the bus, `MessageManger`.
namespace ProjectMessage {
inline constexpr MessageId<> StartExtractRes{1};
inline constexpr MessageId<float> ExtractResIng{2};  // fraction extracted
inline constexpr MessageId<> EndExtractRes{3};
inline constexpr MessageId<> StartUpdateRes{4};
inline constexpr MessageId<float> UpdateResIng{5};  // fraction updated
inline constexpr MessageId<> EndUpdateRes{6};
inline constexpr MessageId<> StartLaodAd{7};
inline constexpr MessageId<float> LoadAding{8};  // fraction of the loading wait
inline constexpr MessageId<> EndLoadAd{9};
inline constexpr MessageId<int> CoinCountChange{10};    // the change
inline constexpr MessageId<int> DiamonCountChange{11};  // the change
inline constexpr MessageId<> PowerCountChange{12};
inline constexpr MessageId<int> KeyCountChange{13};  // keys added
inline constexpr MessageId<> PlayerDataChange{14};
inline constexpr MessageId<> XpCountChange{15};
inline constexpr MessageId<int> GameStart{16};  // always 1
inline constexpr MessageId<> GameOver{17};
inline constexpr MessageId<> InitGameResFinish{18};
inline constexpr MessageId<> CallNumberOver{19};
inline constexpr MessageId<> OnNetWorkDisConnect{20};
inline constexpr MessageId<> OnNetWorkConnect{21};
inline constexpr MessageId<> OnNetWorkConnectError{23};
inline constexpr MessageId<> OnChangeAcount{24};
inline constexpr MessageId<> OnVideoAdLoadStateChange{25};
inline constexpr MessageId<> OnInteralAdLoadStateChange{26};
inline constexpr MessageId<> PlayeGetBingo{27};
inline constexpr MessageId<> HaveNewChatMessage{28};
inline constexpr MessageId<> BingoCardPageChange{29};
inline constexpr MessageId<> HeadPicChange{100};
inline constexpr MessageId<bool> AutoSelectSateChange{101};   // auto-daub on
inline constexpr MessageId<bool> IshowAutoSelectButton{102};  // button shown
inline constexpr MessageId<> OnCollectDailyBoundReward{103};
inline constexpr MessageId<Ref<Component>> PanelGameOver{104};  // the card that finished
inline constexpr MessageId<> LoadingUIClose{105};
inline constexpr MessageId<> PlayerNameChange{106};
inline constexpr MessageId<> HaveInviteMessage{107};
inline constexpr MessageId<> PlayerReceiveMessage{108};
inline constexpr MessageId<> PlayerRelationsChange{109};
inline constexpr MessageId<> FinishUpdateFriends{120};
inline constexpr MessageId<> FinishUpdateAllMessage{121};
inline constexpr MessageId<Json> ReceivePlayerDetailMessage{122};  // the decoded reply
inline constexpr MessageId<> DownLoadItemUpdateMessage{1000};
inline constexpr MessageId<PackageProgress> DownLoadPackageUpdateMessage{1001};
/// A card has begun to show the player its bingo: its winning cells light up, or its celebration starts.
inline constexpr MessageId<> CardShowsBingo{1002};
}  // namespace ProjectMessage
