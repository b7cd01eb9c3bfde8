#include "social/profile/invite_panel.h"

#include "core/catalogues/constants.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "device/sdk_manager.h"
#include "engine/text/utf8.h"
#include "engine/widgets/input_field.h"
#include "lobby/rewards/reward_popup.h"
#include "net/replies.h"
#include "social/friend_actions.h"

REGISTER_COMPONENT(InviteFriendUICtrl);

namespace {
constexpr int kCodeLength = 6;
constexpr char kWrongCode[] = "Error Invite Code";
}  // namespace

void InviteFriendUICtrl::Start() {
  _friendsCodePart = Child("FridendsCode");
  _submitFriendCode = _friendsCodePart->Get<Button>("Submit");
  _submitFriendCode->onClick += Bind(&InviteFriendUICtrl::OnClickSubmit);
  Get<Button>("CopyMyCode")->onClick += Bind(&InviteFriendUICtrl::OnClickCopy);
  ListenToServer(BingoNetPrt::ComitFirendInviteCode, Bind(&InviteFriendUICtrl::OnReciveCommitFirendsCodeBack), this);

  Get<Text>("MyCode")->text = PlayerGlobalData::invitCode();
  _friendsCodePart->SetActive(PlayerGlobalData::invitPeople().empty());
}

void InviteFriendUICtrl::OnClickCopy() {
  if (!PlayerGlobalData::invitCode().empty()) SDKManager::instance().CopyToClipBoard(PlayerGlobalData::invitCode());
}

void InviteFriendUICtrl::OnClickSubmit() {
  const std::string code = _friendsCodePart->Get<InputField>("FriCode")->Value();
  if (Utf16Length(code) != kCodeLength) return FriendActions::ShowNotice(kWrongCode);
  if (!PlayerGlobalData::invitPeople().empty() || !FriendActions::RequireOnline()) return;
  SendToServer(BingoNetPrt::ComitFirendInviteCode, {{"InviteCode", Util::ToLower(code)}});
  _submitFriendCode->interactable = false;
}

void InviteFriendUICtrl::OnReciveCommitFirendsCodeBack(const Json& reply) {
  if (!Succeeded(reply)) {
    _submitFriendCode->interactable = true;
    return FriendActions::ShowNotice(kWrongCode);
  }
  PlayerGlobalData::SetInvitPeople(reply["FridendId"].Text());
  _friendsCodePart->SetActive(false);
  RewardMessageBox::ShowAndSendReward(ItemType::Diamond, BingoConfig::InviteFirendRewardCount, nullptr,
                                      RewardMessageBox::kThanks);
}
