/*
 * Keeps the tokens missing at one moment and works out the refill only on demand.
 */
#include "server/rate.h"

#include <algorithm>

namespace server {

bool Rate::Take(const RateLimit& limit, SteadyTime now, double cost) {
  const double spent = Spent(limit, now) + cost;
  if (spent > limit.burst) return false;
  m_Spent = spent;
  m_Since = now;
  return true;
}

void Rate::Charge(const RateLimit& limit, SteadyTime now, double cost) {
  m_Spent = Spent(limit, now) + cost;
  m_Since = now;
}

double Rate::Spent(const RateLimit& limit, SteadyTime now) const {
  const double refilled = std::chrono::duration<double>(now - m_Since).count() * limit.perSecond;
  // With 3 missing, 2 s at 2 per second leave 0, not -1, so idling saves up nothing beyond
  // `burst`.
  return std::max(0.0, m_Spent - refilled);
}

}  // namespace server
