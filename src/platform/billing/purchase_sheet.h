#pragma once

#include "platform/billing/store_listing.h"
#include "platform/phone_screen.h"

/// Stands in for the store's payment screen. As on a phone, the game is paused while it is up, so a round cannot
/// run out under a player who is paying.
class PurchaseSheet : public PhoneScreen {
 public:
  /// `pay` runs on a confirmation, and says whether the payment went through. `onClosed` is told the same once the
  /// sheet has gone. Ignored while another sheet is up.
  static void Show(const StoreListing::Product& product, Delegate<bool()> pay, Action<bool> onClosed);

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnBack() override;
  Routine FadeIn();
  void Confirm();
  Routine ShowOutcome(bool paid);
  void Close(bool paid);

  Delegate<bool()> m_Pay;
  Action<bool> m_OnClosed;
};
