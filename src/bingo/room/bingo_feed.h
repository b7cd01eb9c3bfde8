#pragma once

#include <vector>

#include "data/player_data.h"
#include "engine/scene/component.h"

/// Shows who has got a bingo during the round, in order. It takes turns with the number board.
class GetBingoPlayerListCtrl : public Component {
 public:
  void Show(bool isShow) { Child("Content")->SetActive(isShow); }

 private:
  void Start() override;
  void RistEvent();
  void OnHavePlayerGetBingo(const Json& push);
  void OnPlayerGetBingo();
  void OnCardShowsBingo();
  void CreateSelfItem();
  void DoCreatePlayerItem(const UserBaseInfo& info);
  Ref<Object> CreatePlayerItem(const UserBaseInfo& info);

  /// The hidden row that is copied. It lies on the first slot.
  Ref<Object> _playerItem;
  /// The rows on the slots above the last, from the top; they stay for the round.
  std::vector<Ref<Object>> _rowsAbove;
  int _nowGetBingoPlayerCount = 0;
  int _selfGetBingoTimes = 0;
  bool _cardShowedBingo = false;
  bool _selfItemCreated = false;
};
