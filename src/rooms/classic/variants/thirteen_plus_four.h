#pragma once

#include "rooms/classic/pieces/corner_shapes.h"
#include "rooms/classic/thirteen_ways.h"

/// A card on which four more shapes count beside the thirteen patterns. Half of the winning cards win by one of them.
class ThirteenPlusFourCard : public ClassBingo13WayBingoPanleCtrl {
 public:
  virtual const CornerShapes::Shapes& ExtraShapes() const = 0;

 private:
  void CreateUseNumbers() override;
  void CreateExtraShapeBingo();
};

/// The room of such cards.
class ThirteenPlusFourRoom : public ClassBingo13WayBingGameUICtrl {
  Patterns GetBingoShape(const Card& panel) override;
};

/// Thirteen ways and the four V shapes.
class ClassBingo13Way4VGameUICtrl : public ThirteenPlusFourRoom {};

class ClassBingo13Way4VPanleCtrl : public ThirteenPlusFourCard {
  const CornerShapes::Shapes& ExtraShapes() const override { return CornerShapes::lineForV; }
};

/// Thirteen ways and the four blocks.
class ClassBingo13Way4BloackGameCtrl : public ThirteenPlusFourRoom {};

class ClassBingo13Way4BloackPanleCtrl : public ThirteenPlusFourCard {
  const CornerShapes::Shapes& ExtraShapes() const override { return CornerShapes::lineForBlock; }
};
