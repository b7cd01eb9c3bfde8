/*
 * Keeps one ad for each kind and turns the handlers of the single ads into handlers that name the
 * kind.
 */
#include "platform/ads/second_ad_network.h"

std::shared_ptr<SecondAdNetwork> SecondAdNetwork::Create(const std::string& appId, const std::string& signature) {
  const auto network = std::make_shared<SecondAdNetwork>();
  // Without a signature the account stays empty, and Ad::FinishLoad fails an ad whose unit id is
  // empty.
  if (!signature.empty()) network->m_Account = appId;
  AdService::Start([network] { network->onInitialised(); });
  return network;
}

void SecondAdNetwork::Cache(AdKind kind) {
  if (Has(kind)) return;
  const auto& ad = m_Ads[kind] = std::make_shared<AdService::Ad>(kind, m_Account);
  ad->onLoaded = [this, kind] { onCacheResult(kind, true); };
  ad->onFailedToLoad = [this, kind](const std::string&) { onCacheResult(kind, false); };
  ad->onRewardEarned = onVideoCompleted;
  // Held weakly, as the ad's screen has these handlers too and can outlast the network.
  ad->onClosed = ad->onFailedToShow = [self = weak_from_this(), kind] {
    if (const auto network = self.lock()) network->Closed(kind);
  };
  ad->Load();
}

bool SecondAdNetwork::Has(AdKind kind) const { return m_Ads.contains(kind) && m_Ads.at(kind)->IsLoaded(); }

// With no loaded ad the caller still gets onClosed, and a new ad is cached if autoCache is set.
void SecondAdNetwork::Show(AdKind kind) { Has(kind) ? m_Ads[kind]->Show() : Closed(kind); }

void SecondAdNetwork::Closed(AdKind kind) {
  if (autoCache) Cache(kind);
  onClosed(kind);
}
