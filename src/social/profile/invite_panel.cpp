#include "social/profile/invite_panel.h"

#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/util.h"
#include "data/account_data.h"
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
  InviteCodeSubmission::instance().Submit(Util::ToLower(code));
  _submitFriendCode->interactable = false;
}

/// Only what the panel shows: the inviter and the reward are `InviteCodeSubmission`'s.
void InviteFriendUICtrl::OnReciveCommitFirendsCodeBack(const Json& reply) {
  if (Succeeded(reply)) return _friendsCodePart->SetActive(false);
  _submitFriendCode->interactable = true;
  FriendActions::ShowNotice(kWrongCode);
}

void InviteCodeSubmission::Init() {
  ListenToServer(BingoNetPrt::ComitFirendInviteCode, BindTo(this, &InviteCodeSubmission::OnReply));
}

void InviteCodeSubmission::Submit(const std::string& code) {
  m_IsWaiting = true;
  AccountDataManager::SetInt(SampleDataKey::inviteCodeSentKey, 1);  // Before the server can take it.
  SendToServer(BingoNetPrt::ComitFirendInviteCode, {{"InviteCode", code}});
}

void InviteCodeSubmission::OnReply(const Json& reply) {
  // Once: for a code of ours, and while no inviter is recorded.
  const std::string inviter = reply["FridendId"].Text();
  if (!std::exchange(m_IsWaiting, false)) return;
  if (!Succeeded(reply) || inviter.empty() || !PlayerGlobalData::invitPeople().empty()) {
    return AccountDataManager::SetInt(SampleDataKey::inviteCodeSentKey, 0);
  }
  // The reward is owed before the inviter is stored: after a kill between the two, the server still knows the
  // inviter and refuses another code, while the owed reward is paid at the next start.
  Reward();
  PlayerGlobalData::SetInvitPeople(inviter);
}

void InviteCodeSubmission::SettleUnanswered() {
  if (m_IsWaiting || !AccountDataManager::isInit() || !PlayerData::i().isLogin ||
      AccountDataManager::GetInt(SampleDataKey::inviteCodeSentKey) == 0) {
    return;
  }
  // The player cannot send a code once an inviter is known, so one that is known now took the code that was sent.
  if (PlayerGlobalData::invitPeople().empty()) return AccountDataManager::SetInt(SampleDataKey::inviteCodeSentKey, 0);
  Reward();
}

void InviteCodeSubmission::Reward() {
  AccountDataManager::SetInt(SampleDataKey::inviteCodeSentKey, 0, false);
  RewardMessageBox::ShowAndSendReward(ItemType::Diamond, BingoConfig::InviteFirendRewardCount, nullptr,
                                      RewardMessageBox::kThanks);
}
