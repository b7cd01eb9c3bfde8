#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "engine/scene/schema.h"
#include "rooms/classic/bet_screen.h"

// Bet screens from a level's own pack. The lobby opens them, and so do the results of their level's rounds.

/// The plane room's. Its choices are larger, because one of the cards bought is the jackpot strip.
class ClassBingoFeijiYazhuUICtrl : public ClassBingoYazhuUiCtrl {
  void ChildAwake() override {
    ClassBingoYazhuUiCtrl::ChildAwake();
    cardIndexToCardCount = {2, 4, 6, 8, 12};
  }
};

/// The four-V-and-four-blocks room's, with a row of prizes for each number of bingos on a card.
class ClassBingo4vAnd4BlockYazhuUICtrl : public ClassBingoYazhuUiCtrl {
  void FindPayOutObj() override {
    _payOutRewardList = _content->Child("Payouts/RewradList");
    _mapCount = _content->Get<Text>("Payouts/Map/Count");
  }

  void ChildAwake() override {
    ClassBingoYazhuUiCtrl::ChildAwake();
    if (_yaZhuData) _bingoRate = BingoCommonFunction::StringToIntArray(_yaZhuData->specilOpration).value_or(_bingoRate);
  }

  void InitPayOut() override {
    if (!_yaZhuData) return;
    _betPayCardCount->text = std::to_string(BingoDataMannager::perCardBet());
    InitPayOutList();
  }

  void PlayPayOutSamllJumbp() override {}

  void InitPayOutList() const {
    for (int i = 0; i < std::min<int>(_payOutRewardList->ChildCount(), _bingoRate.size()); ++i) {
      const Ref<Object> row = _payOutRewardList->ChildAt(i);
      row->Get<Text>("Diamon/Count")->text = std::to_string(BingoDataMannager::perCardBet() * _bingoRate[i]);
      row->Get<Text>("Coin/Count")->text = std::to_string(_yaZhuData->freeCoinCount * _bingoRate[i]);
      row->Get<Text>("Xp/Count")->text = std::to_string(_yaZhuData->toolXp * _bingoRate[i]);
    }
    _mapCount->text = GetMapCountString();
  }

  Ref<Object> _payOutRewardList;
  std::vector<int> _bingoRate;
};

REGISTER_COMPONENT(ClassBingoFeijiYazhuUICtrl);
REGISTER_COMPONENT(ClassBingo4vAnd4BlockYazhuUICtrl);
