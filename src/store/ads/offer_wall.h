#pragma once

#include <string>

#include "engine/scene/component.h"

/// Connects the offer wall on a share of the installations. Which side one falls on is drawn once, and kept.
class TapjoyController : public Component {
 public:
  void Describe(Schema& schema) override;

  /// Whether installations are sampled at all, and whether the share comes from the web.
  bool usedCut = true;
  bool usedWeb = true;
  /// A text that holds the percentage of installations that go without. Empty: the setting "offerWallUrl", or else
  /// the game's own web server.
  std::string url;
  /// The preference that keeps the outcome.
  std::string key = "SkipTapjoy";

 private:
  static std::string TapjoySdkKey();

  void Start() override;
  void StartConnectTapjoy();
  std::string PercentageUrl() const;
  Routine FetchPercentage();
  void FromWebBack(int percentToSkip);
  void Tapjoy_Init() const;
  static void Connect();
};
