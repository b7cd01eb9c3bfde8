#pragma once

#include <deque>

#include "engine/scene/schema.h"

enum class FixCountScorllAspect { horizontal, vertical };

/// The owner of a recycling list's data: says which entries exist, and fills rows with them.
class IFixCountScrollDataCtrl {
 public:
  /// Whether a row is to be made for this entry while the list is built.
  virtual bool CanCreateChild(int index) = 0;
  virtual void CreateChildItem(int index, const Ref<Object>& obj) = 0;
  /// Whether the entry exists; asked before a row is recycled to it.
  virtual bool CanUpdateChildItemDataIndex(int index) = 0;
  virtual void UpdateChildItemDataIndex(int index, const Ref<Object>& obj) = 0;
  /// The row is now the list's row number `posIndex`.
  virtual void UpdateChildItemPosIndex(int /*posIndex*/, const Ref<Object>& /*obj*/) {}

 protected:
  ~IFixCountScrollDataCtrl() = default;
};

/// One row of a recycling list.
struct FixedCountChildItem {
  Vec3 position() const { return item ? item->LocalPosition() : Vec3{1}; }
  void SetPosition(Vec3 position) const;
  void Move(Vec3 distance) const { SetPosition(position() + distance); }
  void MoveHori(float distance) const { Move({distance, 0, 0}); }
  void MoveVert(float distance) const { Move({0, distance, 0}); }

  int posIndex;
  int dataIndex;
  Ref<Object> item;
};

/// Shows a list of any length with only the rows that fill the view, plus one: the row that scrolls out at one end
/// comes back at the other with the next entry. List and rows need centred pivots, and since rows take their
/// sideways place from the list's own local position, a list should lie in the middle of its parent.
class FixCountScorll : public Component {
 public:
  void Describe(Schema& schema) override;

  /// The owner must be a component; the list rests once it is gone.
  void RegistDataCtrl(IFixCountScrollDataCtrl* owner) { dataCtrl = dynamic_cast<Component*>(owner); }
  /// Measures the view and builds the rows.
  virtual void InitFixCountScorll();
  /// Builds the rows again, after the data has changed wholesale.
  virtual void ReInit();
  /// Scrolls, recycling at most one row.
  virtual void Move(Vec3 distance);
  /// For an entry that the owner has just removed: the rows from there on are filled again, and the last one goes
  /// unless `removeLastItem` says no.
  virtual void RemoveByIndex(int index, Delegate<bool(int, Ref<Object>)> removeLastItem = nullptr);
  /// Puts every row back on its slot.
  virtual void FocusPos();
  /// Makes row `i` show an entry.
  void DoUpdateItem(int dataIndex, int i);

  bool isInited() const { return _isInited; }
  bool ItemCountIsEnough() const { return std::ssize(_allChildItems) == _targetChildCount; }
  const std::deque<FixedCountChildItem>& childItems() const { return _allChildItems; }
  const FixedCountChildItem& firstItem() const { return _allChildItems.at(0); }
  const FixedCountChildItem& lastItem() const { return _allChildItems.at(_allChildItems.size() - 1); }

  bool isAutoInit = false;
  bool canMove = true;
  Ref<Object> childPrefab;
  FixCountScorllAspect aspect = FixCountScorllAspect::vertical;

 protected:
  virtual void ChildAwake() {}
  virtual void ChildStart() {}
  virtual void ChildLateUpdate() {}
  /// A row was needed at the end (`isAdd`) or at the start; `isEnd` says that there was none to be had.
  virtual void OnMoveStateChange(bool /*isAdd*/, bool /*isEnd*/) {}

  /// The component of a vector along which the list scrolls.
  int Axis() const { return aspect == FixCountScorllAspect::vertical ? 1 : 0; }
  /// The empty room in the view before the first row and after the last; negative where the rows reach beyond it.
  float GapAtStart() const;
  float GapAtEnd() const;

  Vec2 _activeSize{1};
  Vec2 _childSize{1};

 private:
  void Awake() override { ChildAwake(); }
  void Start() override;
  void LateUpdate() override { ChildLateUpdate(); }

  IFixCountScrollDataCtrl* Owner() const { return dynamic_cast<IFixCountScrollDataCtrl*>(dataCtrl.Get()); }
  /// +1 when later rows lie towards the right, -1 when they lie below.
  float Forward() const { return Axis() == 0 ? 1 : -1; }
  void InitBounds();
  void InitChildCount();
  void InitScorllSize();
  void InitChild();
  Ref<Object> CreateChild();
  void SetChildPos(int posIndex, const Ref<Object>& row);
  void CheckOverSize();
  void DoChange(bool isAdd);
  void UpdatePosIndex();

  Ref<Component> dataCtrl;
  std::deque<FixedCountChildItem> _allChildItems;
  int _targetChildCount = 0;
  /// How far from the middle of the view a row lies when it touches an end.
  float m_EndSlot = 0;
  bool _isInited = false;
};
