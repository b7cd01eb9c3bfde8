#pragma once

#include "bingo/card/patterns.h"

/// The 75-ball layout: column k holds the numbers 15k + 1 to 15k + 15.
inline constexpr int kColumnCount = 5;
inline constexpr int kNumbersPerColumn = 15;
inline constexpr int kHighestNumber = kColumnCount * kNumbersPerColumn;

inline int ColumnOfNumber(int number) { return (number - 1) / kNumbersPerColumn; }
/// That many different numbers of a column, in random order.
std::vector<int> DrawColumnNumbers(int column, int count = kNumbersPerColumn);

/// Makes lists of numbers, above all the balls that a round will call.
namespace BingoNumberCreater {

using Numbers = std::vector<int>;
/// From a key number to the other numbers of its row and of its column.
using PartnerMap = std::map<int, BingoShape::Partners>;

/// Different numbers in calling order, a fifth of them (rounded down) from each column.
Numbers CreateSystemCallNumber(int count);
/// Turns patterns of cell indices into the card's cells.
Patterns numberShapeToNodeShape(const Card& panel, const std::vector<BingoShape::Indices>& numberShape);

Numbers NumbersBallToNumberList(const BingoShape& shape, const BingoShape::Indices& cells);
PartnerMap KeyBallMapToNumberKeyMap(const BingoShape& src);
/// One of the key's two lists, at random; empty for an unknown key.
Numbers GetDontKeyBykey(const PartnerMap& keyToDontkeymap, int key);
/// Appends such a list's numbers that `temp` lacks, up to a size of `maxCount`.
void AddNokeyToTargetNumbers(Numbers& temp, const PartnerMap& keyToDontkeymaps, int key, int maxCount);
/// `count` numbers that complete a line through each of `bingoCount` keys and hold no other key.
Numbers GetNumberByKeyAndNokeyNumber(const Numbers& key, Numbers nokey, int count, int bingoCount,
                                     const PartnerMap& keyToDontkeymaps);
/// Replaces those of `src` that are in `excpet` by other numbers of [min, max).
void RandomSetNumber(Numbers& src, const Numbers& excpet, int min, int max);
/// Replaces numbers at the end of `src` by those of `join` that it lacks.
void JionNumber(Numbers& src, const Numbers& join);

}  // namespace BingoNumberCreater
