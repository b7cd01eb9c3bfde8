#pragma once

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
  /// Whether it has refilled, so that forgetting it would change nothing.
  bool IsFull(const RateLimit& limit, SteadyTime now) const { return Spent(limit, now) <= 0; }

 private:
  double Spent(const RateLimit& limit, SteadyTime now) const;

  /// The tokens missing at `m_Since`.
  double m_Spent = 0;
  SteadyTime m_Since{};
};

/// `N` rates for each key, each with its own limit. Keys whose rates have all refilled are forgotten once there are
/// many, so that the keys a client makes up cost no memory for long.
template <size_t N>
class KeyedRates {
 public:
  explicit KeyedRates(const std::array<RateLimit, N>& limits) : m_Limits(limits) {}

  bool Take(const std::string& key, size_t which, SteadyTime now, double cost = 1) {
    if (m_Rates.size() > kRemembered) ForgetRefilled(now);
    return m_Rates[key][which].Take(m_Limits[which], now, cost);
  }
  void Charge(const std::string& key, size_t which, SteadyTime now, double cost) {
    m_Rates[key][which].Charge(m_Limits[which], now, cost);
  }

 private:
  static constexpr size_t kRemembered = 10'000;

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
};

}  // namespace server
