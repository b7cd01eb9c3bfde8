#pragma once

#include "rooms/rules/themed/themed_demo_cell.h"

/// Base of the rows of slots into which a demonstration's finds fly, in a random order that stays the same.
class DemoCollection : public Component {
 public:
  /// Flies a find in from the cell, and answers the slot that it fills, if one is left.
  Ref<Object> Add(const DemoCell& node);

 protected:
  virtual Ref<Object> SlotHolder() const = 0;
  void Empty();

 private:
  void Awake() override;

  std::vector<Ref<Object>> m_Slots;
  size_t m_Count = 0;
};

/// The picture of the puzzle demonstration.
class RulerMapListCtrl : public DemoCollection {
 public:
  void Describe(Schema& schema) override;
  void ResetAllMaps();
  void ShowHeartAnimaton();

 private:
  Ref<Object> SlotHolder() const override { return Child("MapList"); }
};

/// The row of the diamond demonstration.
class RulerAijiDiamonListCtrl : public DemoCollection {
 public:
  void Describe(Schema& schema) override { schema.Operation("ResetAllDiamon", Bind(&RulerAijiDiamonListCtrl::Empty)); }

 private:
  Ref<Object> SlotHolder() const override { return object(); }
};

/// A cell that, when it has a special type, shows its `find` in place of the daub mark and adds to the `collection`.
class CollectDemoCell : public RulerBingoGridNode {
 public:
  void Describe(Schema& schema) override { schema.Field("collection", collection).Field("find", find); }
  void DoNodeSelect() override;
  void RestNode() override;

  Ref<DemoCollection> collection;
  Ref<Object> find;
};
class RulerBingoHueNodeCtrl : public CollectDemoCell {};
class RulerAijiBingoNodeCtrl : public CollectDemoCell {};

/// The card of the rescue demonstration; special types 1 to 4 are the characters.
class RulerJingangPanelCtrl : public RulerBingoPanelCtrl {
 public:
  void DoNodeSelectd(const DemoCell& node);
  void ResetNodes() override;

 private:
  Ref<Object> _tempParent() const { return Child("TempObjParent"); }
};

class RulerJingGangNodeCtrl : public ClearedDemoCell {
 public:
  void DoNodeSelect() override;
};

/// The card of the nine-item demonstration, which has no free cell; special types 1 to 9 are the items.
class RulerSleepGirlPanelCtrl : public RulerBingoPanelCtrl {
 public:
  void ResetNodes() override;

 private:
  void SelectCenter() override {}
  void ResetCenter() override {}
};

class RulerSleepGirlNodeCtrl : public ClearedDemoCell {
 public:
  void DoNodeSelect() override;
};
