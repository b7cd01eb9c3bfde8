/*
 * Each call counts one more bingo, shows the count and the matching outlines on both cards, and
 * plays their win effects for a while.
 */
#include "bingo/common_functions.h"
#include "rooms/classic/variants/shapes_room.h"
#include "ui/animation/show_clip.h"

/// Demonstrates the four-V-and-four-blocks room: two cards count their bingos and outline the shapes so far.
class RulerClassBingo9ContentCtrl : public Component {
 public:
  void Describe(Schema& schema) override {
    schema.Operation("ShowBingo", Bind(&RulerClassBingo9ContentCtrl::ShowBingo))
        .Operation("Reset", Bind(&RulerClassBingo9ContentCtrl::Reset));
  }

  void ShowBingo() {
    constexpr float kEffectStart = 1, kEffectEnd = 4;
    // Raised once, ahead of the loop, so that both cards show the same number: 1 after the first
    // call, 2 after the second.
    ++nowBingoCount;
    for (const Ref<Object>& card : {Child("Content/Panel1"), Child("Content/Panel2")}) {
      ShowBingoCountTips(card, nowBingoCount);
      BingoCommonFunction::ShowChildByIndexBefre(card->Child("Ways"), nowBingoCount);
      // Both delays count from this call, so the effect runs from second 1 to second 4. Calls less
      // than three seconds apart would let the earlier one hide the later one's effect.
      After(kEffectStart, [card] { ShowAndPlay(card->Child("BingoEffect")); });
      After(kEffectEnd, [card] { RewindAndHide(card->Child("BingoEffect")); });
    }
  }

  void Reset() { nowBingoCount = 0; }

 private:
  int nowBingoCount = 0;
};

REGISTER_COMPONENT(RulerClassBingo9ContentCtrl);
