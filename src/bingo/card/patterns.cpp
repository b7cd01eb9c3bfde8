/*
 * Models a card as a flat list of cells and its winning patterns as lists of indices into it.
 * InitShape lays out the cells, CreateBingoShape adds the patterns, and GetShapeBingo compares
 * these with the marks that SetShapeState left. The random key sets are meant for choosing
 * numbers, where one cell in each pattern is enough to block it. BingoChecker reuses one such
 * model for card after card.
 */
#include "bingo/card/patterns.h"

#include <fmt/format.h>

#include <numeric>

#include "bingo/card/card.h"
#include "bingo/card/number_lists.h"
#include "core/common_tools.h"
#include "core/util.h"

namespace {

BingoShape::Indices Shuffled(int first, int count) {
  BingoShape::Indices values(count);
  std::iota(values.begin(), values.end(), first);
  CommonTools::RandomConfuseList(values);
  return values;
}

// A step of 1 climbs a column and a step of the row count follows a row.
BingoShape::Indices Line(int first, int step, int count) {
  BingoShape::Indices cells;
  for (int i = 0; i < count; ++i) cells.push_back(first + i * step);
  return cells;
}

}  // namespace

BingoShape::Indices BingoShape::GetKeytNumberIndex(int hori, int vert) {
  // On a card narrower than five, the only inner cell is the centre.
  if (hori != vert || hori % 2 == 0 || hori < 5) return GetKeyNumberIndexByNoShape(hori, vert);

  // Both corners of one side cut the diagonals and the outer rows; one more cell cuts the opposite side.
  const int row = Random::Range(0, hori), last = hori - 1, lastColumn = hori * last;
  const bool left = Random::Range(0.0f, 1.0f) < 0.5f;
  // On a five by five card the left case gives 0, 4 and one of 20 to 24. Cells 0 and 4 cut both
  // diagonals, the bottom and top rows, column 0 and the corner pattern; the third cuts column 4.
  Indices cells = left ? Indices{0, last, lastColumn + row} : Indices{lastColumn + last, lastColumn, row};

  Indices inner;
  do {
    const Indices columns = Shuffled(1, last - 1), rows = Shuffled(1, last - 1);
    inner.clear();
    // Pairing two shuffled lists puts one cell in each inner column and each inner row, which cuts
    // the lines that the first three cells may miss.
    for (int i = 0; i < last - 1; ++i) inner.push_back(rows[i] + hori * columns[i]);
  } while (CommonTools::Contains(inner, hori * vert / 2));
  // The loop above draws again until the centre, index 12 of 25, is not among them.
  cells.insert(cells.end(), inner.begin(), inner.end());
  return cells;
}

BingoShape::Indices BingoShape::GetKeyNumberIndexByNoShape(int hori, int vert) {
  const Indices columns = Shuffled(0, hori), rows = Shuffled(0, vert);
  Indices cells;
  // The longer side sets the number of cells. With 5 columns and 3 rows, the first three pairs
  // cover all rows, and the last two columns get random ones.
  for (int i = 0; i < std::max(hori, vert); ++i) {
    const int column = columns[i < hori ? i : Random::Range(0, hori)];
    cells.push_back(rows[i < vert ? i : Random::Range(0, vert)] + vert * column);
  }
  return cells;
}

BingoShape::BingoShape(int hori, int vert, const std::vector<int>& numbers) {
  InitShape(hori, vert);
  InitShapeNumber(numbers);
}

void BingoShape::InitShape(int hori, int vert) {
  _hori = hori;
  _vert = vert;
  shape.clear();
  // Cells start with number 0 and no mark. Index 7 with five rows is column 1, row 2.
  for (int index = 0; index < hori * vert; ++index) shape.push_back({index / vert, index % vert});
}

void BingoShape::CreateBingoShape() {
  const int right = _hori - 1, top = _vert - 1;
  bingoShape.push_back({0, top, IndexOf(right, 0), IndexOf(right, top), IndexOf(right / 2, top / 2)});
  if (_hori == _vert) {
    bingoShape.push_back(Line(0, _vert + 1, _hori));
    // The step leads one column left and one row up: 20, 16, 12, 8, 4 on a five by five card. Only
    // square cards have diagonals.
    bingoShape.push_back(Line(IndexOf(right, 0), 1 - _vert, _hori));
  }
  for (int column = 0; column < _hori; ++column) bingoShape.push_back(Line(IndexOf(column, 0), 1, _vert));
  for (int row = 0; row < _vert; ++row) bingoShape.push_back(Line(row, _vert, _hori));
}

void BingoShape::InitShapeNumber(const std::vector<int>& numbers) {
  if (numbers.size() < shape.size()) return;
  for (size_t i = 0; i < shape.size(); ++i) shape[i].number = numbers[i];
}

void BingoShape::ClearnState(bool state) {
  for (BingoNumber& cell : shape) cell.isSelect = state;
}

void BingoShape::SetShapeState(const std::vector<int>& numbers) {
  // Only adds marks, so those of an earlier card must be cleared first.
  for (BingoNumber& cell : shape) cell.isSelect |= CommonTools::Contains(numbers, cell.number);
}

std::vector<BingoShape::Indices> BingoShape::GetShapeBingo() const {
  std::vector<Indices> completed;
  for (const Indices& pattern : bingoShape) {
    if (std::ranges::all_of(pattern, [this](int index) { return shape[index].isSelect; })) completed.push_back(pattern);
  }
  return completed;
}

void BingoShape::CreateKeyAndNoKeyNumber() {
  keyNumber = {IndexOf(0, _vert - 1)};
  for (const int index : GetKeytNumberIndex(_hori, _vert)) {
    // The blocker set may hold the upper left cell too, which must not be listed twice.
    if (!CommonTools::Contains(keyNumber, index)) keyNumber.push_back(index);
  }
  dontkeyNumber = Line(0, 1, _hori * _vert);
  keyToDontKeyMap.clear();
  for (const int key : keyNumber) {
    std::erase(dontkeyNumber, key);
    keyToDontKeyMap[key] = GetDontKey(shape[key].hori, shape[key].vert);
  }
}

BingoShape::Partners BingoShape::GetDontKey(int hori, int vert) const {
  // The row comes first, then the column. For cell 7 of a five by five card they are 2, 12, 17, 22
  // and 5, 6, 8, 9.
  Partners partners{Line(vert, _vert, _hori), Line(IndexOf(hori, 0), 1, _vert)};
  for (Indices& line : partners) std::erase(line, IndexOf(hori, vert));
  return partners;
}

void BingoShape::PrintShape() const {
  // Row 0 is the bottom one, so counting down logs the card the way it is seen.
  for (int row = _vert - 1; row >= 0; --row) {
    const auto numbers = BingoNumberCreater::NumbersBallToNumberList(*this, Line(row, _vert, _hori));
    Util::Log(fmt::to_string(fmt::join(numbers, " ")));
  }
}

void BingoShape::PrintKeyNumber() const {
  Util::Log(fmt::to_string(fmt::join(BingoNumberCreater::NumbersBallToNumberList(*this, keyNumber), " ")));
}

Patterns BingoChecker::GetBingoShape(const Card& panelCtrl) {
  if (!panelCtrl || panelCtrl->hori() != shape.hori() || panelCtrl->vert() != shape.vert()) return {};
  // The model still holds the last card's marks. The new numbers must be in place before the
  // marks, which are found by number.
  shape.ClearnState();
  shape.InitShapeNumber(panelCtrl->panelNumber());
  shape.SetShapeState(panelCtrl->GetSelectNumber());
  return BingoNumberCreater::numberShapeToNodeShape(panelCtrl, shape.GetShapeBingo());
}
