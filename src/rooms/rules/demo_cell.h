#pragma once

#include "data/item_type.h"
#include "engine/scene/schema.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

/// One cell of a demonstration card. A level's own cell runs these steps first and then those of its theme.
class RulerBingoGridNode : public Component {
 public:
  virtual void DoNodeSelect();
  virtual void RestNode();
  virtual void ShowSmallToolsCreateAniamion();
  virtual void SetNodesType(ItemType type);
  void SetNumber(int number);
  /// Its middle in the world.
  Vec3 pos() const { return object()->Position(); }
  bool IsSelected() const { return selectState != 0; }

  /// The column from the left and the row from the bottom.
  int hori = 0;
  int vert = 0;
  int numberValue = 0;
  ItemType nodeType = ItemType::None;
  /// From the script.
  int specilType = 0;
  /// 1 once it is daubed.
  int selectState = 0;

  Ref<Object> seleced;
  Ref<Text> text;
  Ref<Image> smallTool;

 protected:
  virtual void ChildAwake() {}

 private:
  void Awake() final;
};

using DemoCell = Ref<RulerBingoGridNode>;
using DemoCells = std::vector<DemoCell>;
