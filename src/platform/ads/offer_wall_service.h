#pragma once

#include <string>

#include "platform/outages.h"

/// The offer-wall service. The game only ever connects to it.
class OfferWallService {
 public:
  static void Connect(const std::string& key) { m_Connected = !key.empty() && !Outages::Include(Outages::kOfferWall); }
  static bool IsConnected() { return m_Connected; }

 private:
  static inline bool m_Connected = false;
};
