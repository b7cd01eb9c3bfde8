#pragma once

#include "engine/scene/schema.h"

/// Moves a column of children up and down inside its own rectangle, pulling it back when it leaves.
class ChilMove : public Component {
 public:
  void Describe(Schema& schema) override;

  int childCount() const { return static_cast<int>(_childs.size()); }
  virtual void AddChild(const Ref<Object>& obj);
  /// While a finger drags, and when it lets go.
  virtual void OtherMoveVert(Vec3 speed);
  virtual void StopOtherMove() { _moveByDecelerationRate = true; }

  /// The container that moves; its own object unless set.
  Ref<Object> childParent;
  /// The part of its speed that it keeps each frame.
  float decelerationRate = 0.5f;
  bool canMove = true;

 protected:
  virtual void MyAwake() {}
  virtual void MyStart();
  virtual void MyUpdate();
  virtual void InitData();
  virtual void LoayoutChild() {}
  virtual void move(Vec3 speed);
  virtual void MoveVert(Vec3 speed);
  virtual void MoveBydecelerationRate();

 private:
  void Awake() override { MyAwake(); }
  void Start() override { MyStart(); }
  void Update() override { MyUpdate(); }
  /// How far the column must move to be back in bounds.
  float VerticalOffset() const;

  std::vector<Ref<Object>> _childs;
  Vec2 _thisSize{1};
  Vec2 _childSize{0};
  float _speed = 0;
  bool _moveByDecelerationRate = false;
};
