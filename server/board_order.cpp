/*
 * Ranks scores in a tree and reads the best off its front.
 */
#include "server/board_order.h"

#include <tuple>

namespace server {

bool BoardOrder::Before::operator()(const Score& one, const Score& other) const {
  // Only the bingos are swapped between the sides, so 9 bingos come before 5.
  return std::tie(other.bingos, one.reached, one.player) < std::tie(one.bingos, other.reached, other.player);
}

std::vector<Score> BoardOrder::Best(size_t count) const {
  std::vector<Score> best;
  for (auto score = m_Scores.begin(); score != m_Scores.end() && best.size() < count; ++score) best.push_back(*score);
  return best;
}

}  // namespace server
