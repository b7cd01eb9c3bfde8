#pragma once

#include <map>

#include "platform/ads/ad_service.h"

/// The second ad service: the same house ads, behind one object that caches an ad of each kind.
class SecondAdNetwork : public std::enable_shared_from_this<SecondAdNetwork> {
 public:
  /// `onInitialised` runs in a later frame. Without both credentials no ad ever loads.
  static std::shared_ptr<SecondAdNetwork> Create(const std::string& appId, const std::string& signature);

  void Cache(AdKind kind);
  bool Has(AdKind kind) const;
  void Show(AdKind kind);

  /// Whether an ad that was closed is replaced without being asked for.
  bool autoCache = true;
  Action<> onInitialised;
  Action<AdKind, bool> onCacheResult;
  Action<> onVideoCompleted;
  Action<AdKind> onClosed;

 private:
  void Closed(AdKind kind);

  std::string m_Account;
  std::map<AdKind, std::shared_ptr<AdService::Ad>> m_Ads;
};
