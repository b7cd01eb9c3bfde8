#pragma once

#include "bingo/card/patterns.h"

/// The extra patterns of the pattern rooms, as cell indices. The last cell of each is its innermost.
namespace CornerShapes {

using Shapes = std::vector<BingoShape::Indices>;

/// Two neighbouring corners joined to the centre, opening to the left, the top, the right and the bottom.
inline const Shapes lineForV{{0, 6, 4, 8, 12}, {4, 8, 24, 18, 12}, {24, 18, 20, 16, 12}, {20, 16, 0, 6, 12}};
/// The two by two cells in each corner.
inline const Shapes lineForBlock{{0, 1, 5, 6}, {4, 3, 9, 8}, {24, 23, 19, 18}, {20, 21, 15, 16}};

/// `patterns`, followed by those of the shapes that the card has completed.
Patterns Completed(const BingoPanelCtrl& card, const Shapes& shapes, Patterns patterns = {});
/// One random cell of each shape, never the innermost.
BingoShape::Indices Blockers(const Shapes& shapes);
/// The cells of up to `count` random shapes of the eight, chosen so that they complete no other.
BingoShape::Indices Combine(int count);

}  // namespace CornerShapes
