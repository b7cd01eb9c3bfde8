#pragma once

#include "bingo/card/cell_lists.h"
#include "data/item_type.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

class BingoGirdNodeOprationCtrl;

/// `WaitSelect`: a power-up is on its way to daub the cell. `Selected` is final.
enum class ItemState { UnSelected, Selected, WaitSelect };

/// What a card asks of the number builder for a cell (`keyNodeState`).
enum class KeyState {
  Free = 0,
  /// A called number on a card built to win, an uncalled one on a card built to lose.
  Key = 1,
  /// No called number is put there by chance on a card built to win.
  Uncalled = 3,
};

/// One cell of a card: its number, the item lying on it, its daub state and its look.
class BingoGirdNode : public Component {
 public:
  /// Daubs a cell, with those of its effects that are asked for.
  static void DoNodeSelect(const Cell& node, const Ref<BingoGirdNodeOprationCtrl>& oprationCtrl,
                           bool isShowAction = true, bool isReward = true, bool isAnimaton = true);
  static std::vector<int> BingoGridNodesToNumbers(const Cells& nodes);
  /// An item's small icon; null for a name that is no item type.
  static SpriteRef LoadSpriteByType(ItemType type);
  static SpriteRef LoadSpriteByType(std::string_view typeName);

  /// Finds the parts of its object, a copy of the grid's cell template.
  void InitItem();
  Ref<Object> nodeObj() const { return object(); }
  /// Its middle in the world.
  Vec3 pos() const { return object()->Position(); }
  bool IsSelected() const { return itemState == ItemState::Selected; }

  void SetNumber(int num);
  void ShowSetNumberAction();
  /// Has no effect on a daubed cell.
  void SetNodeSelectd(ItemState state);
  void ShowSelectAction();
  /// Flies the daub mark in from a point of the world.
  void ShowSelectMoveAnimation(Vec3 startPos, float time, Action<> callback);

  void SetNodeItemType(ItemType type, bool isShowAciton);
  /// Without a sprite, that of its item.
  void ShowTypeIcon(SpriteRef sprite = nullptr, bool useOnGridColor = true);
  void HideTypeIcon();
  void PlayTypeIconAnimation(std::string_view name, bool isReserve);
  void ShowMissed(bool isAnimation);
  void ShowNumberTip(bool isShow, bool isPlayAnimation);

  /// The column from the left and the row from the bottom, and the place in the card's cell list.
  int hori = 0;
  int vert = 0;
  int index = 0;
  Card panle;
  int number = -1;
  ItemType itemType = ItemType::None;
  ItemState itemState = ItemState::UnSelected;
  /// Its daub has been paid. A tap and an auto-daub can both reach one cell.
  bool isRewarded = false;
  KeyState keyNodeState = KeyState::Free;

  // For the rooms' own rules.
  int specilType = 0;
  /// The back link of a path search.
  Cell parent;
  /// Off in rooms that draw their own daub mark.
  bool nodeNeedShowSelecd = true;

  Ref<Text> text;
  Ref<Object> seleced;
  Ref<Image> typeIcon;
  Ref<Object> numberTip;
  Ref<Object> missedIcon;
};
