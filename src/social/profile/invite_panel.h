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
/// it confirms, so the reward must not depend on the panel still being open then.
class InviteCodeSubmission : public SingleSysObj<InviteCodeSubmission> {
 public:
  void Submit(const std::string& code);

 private:
  void Init() override;
  void OnReply(const Json& reply);

  bool m_IsWaiting = false;
};
