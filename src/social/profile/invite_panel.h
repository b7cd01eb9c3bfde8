#pragma once

#include "core/json.h"
#include "core/singleton.h"
#include "engine/widgets/button.h"

/// Shows the player's invite code, and takes a friend's once.
class InviteFriendUICtrl : public Component {
 private:
  void Start() override;
  void OnClickCopy();
  void OnClickSubmit();
  void OnReciveCommitFirendsCodeBack(const Json& reply);

  Ref<Object> _friendsCodePart;
  Ref<Button> _submitFriendCode;
};

/// Sends a friend's invite code, and takes the server's answer for the whole run: the server records the inviter when
/// it confirms, so the reward must not depend on the panel still being open then. That a code was sent is saved until
/// its answer is taken: when a kill has lost the answer, the next login tells whether the server took the code.
class InviteCodeSubmission : public SingleSysObj<InviteCodeSubmission> {
 public:
  void Submit(const std::string& code);
  /// For a code whose answer never came: rewards it if the login has found the inviter that the server recorded.
  void SettleUnanswered();

 private:
  void Init() override;
  void OnReply(const Json& reply);
  /// Owes the reward, in the same save that ends the wait.
  static void Reward();

  bool m_IsWaiting = false;
};
