#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <string>
#include <vector>

namespace server {

/// A player's score on one board in one period.
struct Score {
  int64_t bingos;
  /// When the score was reached: the earlier of two equal scores ranks first, and then the lower game id.
  int64_t reached;
  std::string player;
};

/// The scores of one board in one period in their order, kept so that a player's place is found without counting
/// those above it one by one.
class BoardOrder {
 public:
  void Add(const Score& score) { m_Scores.insert(score); }
  void Remove(const Score& score) { m_Scores.erase(score); }
  /// The place of a score that is in the order, from 1.
  int64_t PlaceOf(const Score& score) const { return int64_t(m_Scores.order_of_key(score)) + 1; }
  /// The best scores, the best first.
  std::vector<Score> Best(size_t count) const;

 private:
  struct Before {
    bool operator()(const Score& one, const Score& other) const;
  };

  __gnu_pbds::tree<Score, __gnu_pbds::null_type, Before, __gnu_pbds::rb_tree_tag,
                   __gnu_pbds::tree_order_statistics_node_update>
      m_Scores;
};

}  // namespace server
