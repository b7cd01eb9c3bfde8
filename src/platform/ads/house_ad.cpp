/*
 * Puts an ad's screen over the game and passes its reward and its closing on to the handlers given
 * to Show.
 */
#include "platform/ads/house_ad.h"

#include "engine/assets/built_in.h"
#include "engine/widgets/button.h"

REGISTER_COMPONENT(HouseAd);

void HouseAd::Show(AdKind kind, Action<> onRewardEarned, Action<> onClosed) {
  const Ref<HouseAd> ad = BuiltIn::Load<Object>("Platform/HouseAd")->Get<HouseAd>();
  ad->m_OnRewardEarned = std::move(onRewardEarned);
  ad->m_OnClosed = std::move(onClosed);
  ad->Child(kind == AdKind::Interstitial ? "Poster" : "Video")->SetActive(true);
}

void HouseAd::Describe(Schema& schema) {
  schema.Operation("OnVideoEnd", Bind([this] { m_OnRewardEarned(); }));
}

void HouseAd::Awake() { Get<Button>("Close")->onClick += Bind(&HouseAd::Close); }

void HouseAd::Close() {
  // The handler is copied out first, so that calling it does not read a member of a screen already
  // told to go.
  const Action<> onClosed = m_OnClosed;
  object()->Destroy();
  onClosed();
}
