#pragma once

#include "rooms/rules/demo_grid.h"

/// A card on which a hand daubs the cells of the level's script. It decides and awards nothing: the timeline of its
/// template starts it, shows the win and resets it.
class RulerBingoPanelCtrl : public Component {
 public:
  void Describe(Schema& schema) override;

  // For the timeline.
  RoutineHandle StartSelect();
  RoutineHandle ShowBIngoEffect() { return StartRoutine(ShowBingoEffectIen()); }
  virtual void HiddenBingoEffct();
  virtual void ResetNodes();

  /// Points the hand at the cell, and daubs it when the hand goes. Needs a rules screen.
  virtual void DoNodeSelect(const DemoCell& node);
  virtual void OnNodeSelect(const DemoCell& node) { node->DoNodeSelect(); }

  /// The seconds between two scripted cells.
  float intervalTime = 1;
  Ref<RulerGirdCtrl> gird;

 protected:
  virtual void ChildAwake() {}
  /// Runs once the cells exist and have their special types.
  virtual void ChildStart() {}
  virtual void SelectCenter() { gird->Centre()->DoNodeSelect(); }
  virtual void ResetCenter() { gird->Centre()->RestNode(); }
  /// Every frame: counts down to the next scripted cell.
  virtual void RealDoSelectNode();
  virtual Routine ShowBingoEffectIen();

 private:
  void Awake() final;
  void Start() final;
  void Update() final { RealDoSelectNode(); }
  void InitData();
  Routine DoSelectNodes();
  DemoCell ScriptedCell(size_t position) const { return gird->allNodes.at(selectNodeIndexs.at(position) - 1); }

  std::vector<int> selectNodeIndexs;
  size_t nowSelectIndex = 0;
  bool isStartDoSelectNodes = false;
  float nowUseTimes = 0;
};
