/*
 * Scrolls a long list with a handful of row objects. Initialising measures the view and the row
 * template, derives the number of rows and builds them through the owner. Move shifts the rows,
 * and when a gap opens at one end, DoChange takes the row from the other end, places it next to
 * its new neighbour and has the owner fill it. The deque stays in display order, so an element's
 * place in it is its posIndex, while dataIndex names the entry it shows.
 */
#include "ui/list/recycling_list.h"

#include <cmath>

#include "ui/copies.h"

REGISTER_COMPONENT(FixCountScorll);

void FixedCountChildItem::SetPosition(Vec3 position) const {
  if (item) item->SetLocalPosition(position);
}

void FixCountScorll::Describe(Schema& schema) {
  schema.Field("isAutoInit", isAutoInit).Field("childPrefab", childPrefab).Field("canMove", canMove);
  schema.Choice("aspect", aspect, {"horizontal", "vertical"});
}

void FixCountScorll::Start() {
  if (isAutoInit) InitFixCountScorll();
  ChildStart();
}

void FixCountScorll::InitFixCountScorll() {
  InitBounds();
  InitChildCount();
  InitScorllSize();
  ReInit();  // Rather than `InitChild`, so that a second call does not lay new rows over the old ones.
  _isInited = true;
}

void FixCountScorll::InitBounds() {
  _activeSize = object()->Size();
  // The floor of 1 keeps the division in InitChildCount away from zero.
  if (childPrefab) _childSize = glm::max(childPrefab->Size(), Vec2{1});
}

void FixCountScorll::InitChildCount() {
  // A view of 500 with rows of 120 needs 5 rows to cover it, and the spare makes 6.
  _targetChildCount = static_cast<int>(std::ceil(_activeSize[Axis()] / _childSize[Axis()])) + 1;
}

void FixCountScorll::InitScorllSize() { m_EndSlot = (_activeSize - _childSize)[Axis()] / 2; }

void FixCountScorll::ReInit() {
  for (const FixedCountChildItem& row : std::exchange(_allChildItems, {})) ::Destroy(row.item);
  InitChild();
}

void FixCountScorll::InitChild() {
  if (!childPrefab || !Owner()) return;
  // Building ends at the first entry the owner refuses, so a short list has fewer rows than the
  // target and ItemCountIsEnough is false.
  for (int index = 0; index < _targetChildCount && Owner()->CanCreateChild(index); ++index) {
    const Ref<Object> row = CreateChild();
    SetChildPos(index, row);
    _allChildItems.push_back({index, index, row});
    Owner()->CreateChildItem(index, row);
  }
}

Ref<Object> FixCountScorll::CreateChild() { return ShowCopy(childPrefab, object()); }

void FixCountScorll::SetChildPos(int posIndex, const Ref<Object>& row) {
  Vec3 position = object()->LocalPosition();
  // With a view of 500 and rows of 120 the end slot is 190, so in a vertical list row 0 lies at
  // 190 and row 1 at 70.
  position[Axis()] = Forward() * (_childSize[Axis()] * posIndex - m_EndSlot);
  row->SetLocalPosition(position);
}

void FixCountScorll::FocusPos() {
  for (int i = 0; i < std::ssize(_allChildItems); ++i) SetChildPos(i, _allChildItems[i].item);
}

float FixCountScorll::GapAtStart() const { return Forward() * firstItem().position()[Axis()] + m_EndSlot; }

float FixCountScorll::GapAtEnd() const { return m_EndSlot - Forward() * lastItem().position()[Axis()]; }

void FixCountScorll::Move(Vec3 distance) {
  if (!canMove || distance[Axis()] == 0 || _allChildItems.empty()) return;
  for (const FixedCountChildItem& row : _allChildItems)
    Axis() == 0 ? row.MoveHori(distance.x) : row.MoveVert(distance.y);
  CheckOverSize();
}

void FixCountScorll::CheckOverSize() {
  // A gap at the start takes precedence when both ends have one.
  if (GapAtStart() > 0 || GapAtEnd() > 0) DoChange(GapAtStart() <= 0);
}

void FixCountScorll::DoChange(bool isAdd) {
  const int step = isAdd ? 1 : -1;
  // A copy, because the rotation below shifts the deque's elements and a reference would then name
  // another row.
  const FixedCountChildItem neighbour = isAdd ? lastItem() : firstItem();
  const int dataIndex = neighbour.dataIndex + step;
  const bool exists = ItemCountIsEnough() && Owner() && Owner()->CanUpdateChildItemDataIndex(dataIndex);
  OnMoveStateChange(isAdd, !exists);
  if (!exists) return;

  std::ranges::rotate(_allChildItems, isAdd ? _allChildItems.begin() + 1 : _allChildItems.end() - 1);
  const int place = isAdd ? _targetChildCount - 1 : 0;
  Vec3 position = neighbour.position();
  // Placed relative to the neighbour and not on a fixed slot, which keeps the current scroll
  // offset.
  position[Axis()] += step * Forward() * _childSize[Axis()];
  _allChildItems[place].SetPosition(position);
  UpdatePosIndex();
  DoUpdateItem(dataIndex, place);
}

void FixCountScorll::UpdatePosIndex() {
  for (int i = 0; i < std::ssize(_allChildItems); ++i) {
    _allChildItems[i].posIndex = i;
    Owner()->UpdateChildItemPosIndex(i, _allChildItems[i].item);
  }
}

void FixCountScorll::DoUpdateItem(int dataIndex, int i) {
  _allChildItems.at(i).dataIndex = dataIndex;
  if (Owner()) Owner()->UpdateChildItemDataIndex(dataIndex, _allChildItems[i].item);
}

// The owner's data must already have changed: if entry 6 goes while rows show 4 to 9, the rows
// from the third on are filled again with the new entries 6 to 9. An entry that no row shows
// changes nothing here.
void FixCountScorll::RemoveByIndex(int index, Delegate<bool(int, Ref<Object>)> removeLastItem) {
  const auto found = std::ranges::find(_allChildItems, index, &FixedCountChildItem::dataIndex);
  if (found == _allChildItems.end()) return;
  const int first = static_cast<int>(found - _allChildItems.begin());
  for (int i = first; i < std::ssize(_allChildItems); ++i) DoUpdateItem(index + i - first, i);
  if (removeLastItem && !removeLastItem(lastItem().dataIndex, lastItem().item)) return;

  // Scrolled to the end of a long list, the spare row is needed at the front, or the list could never scroll back.
  const int before = firstItem().dataIndex - 1;
  if (ItemCountIsEnough() && before >= 0 && Owner() && Owner()->CanUpdateChildItemDataIndex(before)) {
    return DoChange(false);
  }
  ::Destroy(lastItem().item);
  // The count is now below the target, so DoChange recycles nothing until the rows are built
  // again.
  _allChildItems.pop_back();
}
