/*
 * Shows a product with its price, takes a confirmation or a cancel, and tells the caller how it
 * ended. Confirm runs the payment and ShowOutcome displays its result for a moment; both ways out
 * meet in Close.
 */
#include "platform/billing/purchase_sheet.h"

#include "engine/assets/built_in.h"
#include "engine/base/clock.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

REGISTER_COMPONENT(PurchaseSheet);

namespace {

// In real seconds, since game time stands still.
constexpr float kFadeTime = 0.15f;
constexpr float kOutcomeTime = 0.6f;

}  // namespace

void PurchaseSheet::Show(const StoreListing::Product& product, Delegate<bool()> pay, Action<bool> onClosed) {
  // The second request is dropped whole: neither of its callbacks is called.
  if (Scene::Get().FindComponent<PurchaseSheet>()) return;
  const Ref<PurchaseSheet> sheet = BuiltIn::Load<Object>("Platform/PurchaseSheet")->Get<PurchaseSheet>();
  sheet->Get<Text>("TestPurchase/Product")->text = product.title;
  sheet->Get<Text>("TestPurchase/Price")->text = product.price;
  sheet->m_Pay = std::move(pay);
  sheet->m_OnClosed = std::move(onClosed);
}

void PurchaseSheet::Awake() {
  Clock::SetTimeScale(0);
  Get<Button>("TestPurchase/Confirm")->onClick += Bind(&PurchaseSheet::Confirm);
  Get<Button>("TestPurchase/Cancel")->onClick += Bind([this] { Close(false); });
  StartRoutine(FadeIn());
}

// Undoes the pause from Awake, whichever way the sheet goes.
void PurchaseSheet::OnDestroy() { Clock::SetTimeScale(1); }

void PurchaseSheet::OnBack() {
  // Confirm hides the Cancel button, so from then on the back key is ignored and cannot report an
  // unpaid close during the outcome.
  if (Child("TestPurchase/Cancel")->ActiveSelf()) Close(false);
}

Routine PurchaseSheet::FadeIn() {
  const Ref<CanvasGroup> group = Get<CanvasGroup>();
  // Real time is needed, as the time scale is 0. A frame of 0.075 s adds 0.5, so two such frames
  // complete the fade.
  for (group->alpha = 0; group->alpha < 1; group->alpha = Clamp01(group->alpha + Clock::RealDeltaTime() / kFadeTime)) {
    co_await NextFrame();
  }
}

void PurchaseSheet::Confirm() {
  // Both buttons go before the payment runs, so it cannot be confirmed twice or cancelled midway.
  Child("TestPurchase/Confirm")->SetActive(false);
  Child("TestPurchase/Cancel")->SetActive(false);
  StartRoutine(ShowOutcome(m_Pay()));
}

Routine PurchaseSheet::ShowOutcome(bool paid) {
  Child(paid ? "TestPurchase/Paid" : "TestPurchase/Declined")->SetActive(true);
  co_await RealSeconds(kOutcomeTime);
  Close(paid);
}

void PurchaseSheet::Close(bool paid) {
  const Action<bool> onClosed = m_OnClosed;
  object()->Destroy();
  onClosed(paid);
}
