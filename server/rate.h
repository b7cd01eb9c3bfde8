#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <string>

namespace server {

using SteadyTime = std::chrono::steady_clock::time_point;

/// How much may come at once, and how fast it may go on after that.
struct RateLimit {
  double burst;
  double perSecond;
};

/// A bucket that holds `burst` tokens and refills at `perSecond`. It starts full.
class Rate {
 public:
  /// Takes `cost` tokens, or takes none and returns false when fewer are left.
  bool Take(const RateLimit& limit, SteadyTime now, double cost = 1);
  /// Takes `cost` tokens that were used before they could be asked for, below nought if need be: nothing more is
  /// taken until the bucket has refilled past them.
  void Charge(const RateLimit& limit, SteadyTime now, double cost);
  /// Whether `cost` tokens are left, taking none.
  bool CanTake(const RateLimit& limit, SteadyTime now, double cost = 1) const {
    return Spent(limit, now) + cost <= limit.burst;
  }
  /// Puts back tokens taken for something that did not happen after all.
  void GiveBack(double cost) { m_Spent = std::max(0.0, m_Spent - cost); }
  /// Whether it has refilled, so that forgetting it would change nothing.
  bool IsFull(const RateLimit& limit, SteadyTime now) const { return Spent(limit, now) <= 0; }

 private:
  double Spent(const RateLimit& limit, SteadyTime now) const;

  /// The tokens missing at `m_Since`.
  double m_Spent = 0;
  SteadyTime m_Since{};
};

/// `N` rates for each key, each with its own limit. Keys whose rates have all refilled are forgotten once there are
/// many, so that the keys a client makes up cost no memory for long. A look through them comes only once the keys
/// have doubled since the last, so that it costs each charge a constant share however many keys are refilling.
template <size_t N>
class KeyedRates {
 public:
  explicit KeyedRates(const std::array<RateLimit, N>& limits) : m_Limits(limits) {}

  bool Take(const std::string& key, size_t which, SteadyTime now, double cost = 1) {
    return RatesOf(key, now)[which].Take(m_Limits[which], now, cost);
  }
  void Charge(const std::string& key, size_t which, SteadyTime now, double cost) {
    RatesOf(key, now)[which].Charge(m_Limits[which], now, cost);
  }

  /// Whether `cost` tokens are left, taking none.
  bool CanTake(const std::string& key, size_t which, SteadyTime now, double cost = 1) const {
    const auto found = m_Rates.find(key);
    return found == m_Rates.end() ? cost <= m_Limits[which].burst
                                  : found->second[which].CanTake(m_Limits[which], now, cost);
  }

  /// Puts back what `Take` took for something that did not happen after all.
  void GiveBack(const std::string& key, size_t which, double cost = 1) {
    if (const auto found = m_Rates.find(key); found != m_Rates.end()) found->second[which].GiveBack(cost);
  }

  size_t Remembered() const { return m_Rates.size(); }

 private:
  static constexpr size_t kRemembered = 10'000;

  std::array<Rate, N>& RatesOf(const std::string& key, SteadyTime now) {
    if (m_Rates.size() > m_NextLook) {
      ForgetRefilled(now);
      m_NextLook = std::max(kRemembered, 2 * m_Rates.size());
    }
    return m_Rates[key];
  }

  void ForgetRefilled(SteadyTime now) {
    std::erase_if(m_Rates, [&](const auto& entry) {
      for (size_t which = 0; which < N; ++which) {
        if (!entry.second[which].IsFull(m_Limits[which], now)) return false;
      }
      return true;
    });
  }

  std::array<RateLimit, N> m_Limits;
  std::map<std::string, std::array<Rate, N>> m_Rates;
  size_t m_NextLook = kRemembered;
};

}  // namespace server
