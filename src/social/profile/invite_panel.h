#pragma once

#include "core/json.h"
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
