#pragma once

#include <memory>
#include <string>

#include "platform/ads/house_ad.h"

/// The first ad service. It has only house ads, so it needs no network.
namespace AdService {

/// `onReady` runs in a later frame.
void Start(Action<> onReady);

/// What an ad is asked for with. House ads have no targeting.
struct Request {};

/// One ad, which is loaded and then shown once. Hold it by `std::shared_ptr`; dropping it cancels its load.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  Ad(AdKind kind, std::string unitId) : m_Kind(kind), m_UnitId(std::move(unitId)) {}

  void Load(const Request& request = {});
  bool IsLoaded() const { return m_Loaded; }
  /// Its handlers are still called when the ad is dropped while it is on screen.
  void Show();

  Action<> onLoaded;
  Action<const std::string&> onFailedToLoad;
  Action<> onFailedToShow;
  Action<> onRewardEarned;
  Action<> onClosed;

 private:
  void FinishLoad();

  AdKind m_Kind;
  std::string m_UnitId;
  bool m_Loaded = false;
};

}  // namespace AdService
