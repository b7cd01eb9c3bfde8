#pragma once

#include "rooms/classic/classic_room.h"
#include "rooms/classic/pieces/couple_bars.h"

/// The room without patterns in which hidden man and woman cells move a couple toward each other. A card wins when
/// both have taken five steps.
class ClassMoveGameUICtrl : public ClassBingoGameMainUICtrl {
  void RegistPanlEvent(const Card& panelCtrl) override;
  Patterns GetBingoShape(const Card&) override { return {}; }
  void DoClassSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;
  void ShowClassBingoEffect(const Card& panel, Action<> callback) override;

  static void ShowNodeSelectType(const Cell& node);
  void OnPanleHeadPicChange(int type, const SpriteRef& picture);
};

/// Its card. The couple are the player's head picture and one chosen for the partner; a tap on either changes it.
class ClassMovePanleCtrl : public BingoPanelCtrl, public CoupleBars {
 public:
  /// Shows the picture on a side; for null, none.
  void DoChangeSprite(int type, const SpriteRef& picture);

  /// A picture was chosen for a side on this card.
  Event<int, const SpriteRef&> onChangeHeadPic;

 private:
  void ChildAwake() override;
  void CreateUseNumbers() override;

  void CreateBingoKeyNodes(int womanCount, int manCount);
  void InitUI();
  void ShowPartner(int type);
  void ShowTip(bool isShow) const;
  void OnClickHeadPic(int type);
  Ref<Object> HeadPic(int type) const { return Bar(type)->Child("PicProgress/Handle Slide Area/HeadPic"); }
};
