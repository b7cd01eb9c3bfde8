/*
 * Draws the balls of a round and reworks lists of numbers. Most lists grow through AppendNew,
 * which keeps them free of repeats and within a size. The key functions carry a BingoShape's key
 * cells over from indices to numbers, so that GetNumberByKeyAndNokeyNumber can put whole lines
 * into a list.
 */
#include "bingo/card/number_lists.h"

#include "bingo/card/card.h"
#include "bingo/data/round_data.h"
#include "core/common_tools.h"

using BingoDataMannager::CreateNumbersForRange;
using CommonTools::Contains;

std::vector<int> DrawColumnNumbers(int column, int count) {
  // The end of the range is exclusive: column 2 runs from 31 up to, but not including, 46.
  const int first = column * kNumbersPerColumn + 1;
  return CreateNumbersForRange(first, first + kNumbersPerColumn, count);
}

namespace BingoNumberCreater {

namespace {

void AppendNew(Numbers& list, const Numbers& more, int maxCount) {
  for (const int number : more) {
    // The signed size makes a negative `maxCount` add nothing; an unsigned comparison would take
    // it for a huge limit.
    if (std::ssize(list) < maxCount && !Contains(list, number)) list.push_back(number);
  }
}

Numbers AllShuffled() { return CreateNumbersForRange(1, kHighestNumber + 1, kHighestNumber); }

}  // namespace

Numbers CreateSystemCallNumber(int count) {
  Numbers balls;
  for (int column = 0; column < kColumnCount; ++column) {
    AppendNew(balls, DrawColumnNumbers(column, count / kColumnCount), count);
  }
  // Makes up for the rounding: of 42 balls, 8 come from each column, and the last 2 from anywhere.
  AppendNew(balls, AllShuffled(), count);
  // Without shuffling, the balls would be called column by column.
  CommonTools::RandomConfuseList(balls);
  CommonTools::RandomConfuseList(balls);
  return balls;
}

Patterns numberShapeToNodeShape(const Card& panel, const std::vector<BingoShape::Indices>& numberShape) {
  Patterns patterns;
  if (!panel) return patterns;
  for (const BingoShape::Indices& indices : numberShape) patterns.push_back(panel->CellsAt(indices));
  return patterns;
}

Numbers NumbersBallToNumberList(const BingoShape& shape, const BingoShape::Indices& cells) {
  Numbers numbers;
  for (const int index : cells) numbers.push_back(shape.GetAllNodes().at(index).number);
  return numbers;
}

// The shape needs its numbers and its key cells first. While its cells still hold 0, all keys
// would fall together into one entry.
PartnerMap KeyBallMapToNumberKeyMap(const BingoShape& src) {
  PartnerMap numbers;
  for (const auto& [key, partners] : src.keyToDontKeyMap) {
    numbers[src.GetAllNodes().at(key).number] = {NumbersBallToNumberList(src, partners[0]),
                                                 NumbersBallToNumberList(src, partners[1])};
  }
  return numbers;
}

Numbers GetDontKeyBykey(const PartnerMap& keyToDontkeymap, int key) {
  return keyToDontkeymap.contains(key) ? keyToDontkeymap.at(key)[Random::Range(0, 2)] : Numbers();
}

void AddNokeyToTargetNumbers(Numbers& temp, const PartnerMap& keyToDontkeymaps, int key, int maxCount) {
  AppendNew(temp, GetDontKeyBykey(keyToDontkeymaps, key), maxCount);
}

Numbers GetNumberByKeyAndNokeyNumber(const Numbers& key, Numbers nokey, int count, int bingoCount,
                                     const PartnerMap& keyToDontkeymaps) {
  Numbers numbers;
  for (const int chosen : CommonTools::RandomGet(key, bingoCount)) {
    // The key goes in before its partners, and together they make the whole row or column. A small
    // `count` can cut the line short.
    AppendNew(numbers, {chosen}, count);
    AddNokeyToTargetNumbers(numbers, keyToDontkeymaps, chosen, count);
  }
  CommonTools::RandomConfuseList(nokey);
  AppendNew(numbers, nokey, count);
  Numbers fill = AllShuffled();
  // Keys that were not chosen must not slip in with the fill. The finished list is not shuffled,
  // so the lines stay in front.
  CommonTools::ExceptList(fill, key);
  AppendNew(numbers, fill, count);
  return numbers;
}

void RandomSetNumber(Numbers& src, const Numbers& excpet, int min, int max) {
  Numbers spare = CreateNumbersForRange(min, max, max - min);
  // Leaving out what `src` already holds keeps the replacements from repeating a number. Once the
  // spares run out, the remaining numbers stay as they are.
  CommonTools::ExceptList(spare, src);
  for (int& number : src) {
    if (spare.empty() || !Contains(excpet, number)) continue;
    number = spare.back();
    spare.pop_back();
  }
}

void JionNumber(Numbers& src, const Numbers& join) {
  Numbers lacking = join;
  std::erase_if(lacking, [&](int number) { return Contains(src, number); });
  // Writes from the back and keeps the size: {1, 2, 3, 4} joined with {8, 9} becomes {1, 2, 9, 8}.
  // The smaller size stops it at the front.
  std::copy_n(lacking.begin(), std::min(lacking.size(), src.size()), src.rbegin());
}

}  // namespace BingoNumberCreater
