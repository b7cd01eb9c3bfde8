#pragma once

#include <array>
#include <vector>

#include "data/tables/table_rows.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

/// Base of the bet screens ("Bingo/Common/Bet/_Screen"): the player picks a number of cards and a bet per card, and
/// pays for them in diamonds. The variants decide how the room is entered.
class BingoYaZhuaCtrl : public Component {
 public:
  void EnableAllCard(bool interable);

 protected:
  static constexpr int kChoices = 5;

  // Creation.
  virtual void FindPayOutObj();
  virtual void ChildAwake() {}
  // The first frame.
  virtual void InitUI();
  virtual void ChildStart() {}
  /// Also runs after every change of the choice or the bet.
  virtual void InitPayOut();
  virtual void PlayPayOutSamllJumbp();
  /// Runs once, when the diamonds have been taken.
  virtual void OpenLevel() {}

  void InitPayOut2();
  /// The puzzle pieces that the bet puts on the cards, or the tally of a finished puzzle.
  std::string GetMapCountString() const;
  /// Shows the level's backdrop, and its icon out of a pack.
  void ShowLevelArt(const std::string& iconPack);
  /// Call it first on every way out: from then on the screen takes no tap.
  void BeginLeaving();
  bool IsLeaving() const { return m_Leaving; }

  Ref<Object> _content;
  Ref<Text> _betPayCardCount;
  Ref<Text> _diamonCount;
  Ref<Text> _xpCount;
  Ref<Text> _mapCount;
  Ref<Text> _coinCount;
  /// `ChildAwake` may replace it.
  std::array<int, kChoices> cardIndexToCardCount{1, 2, 4, 6, 8};
  /// Null when the level has no such row.
  const BingoYazhuData* _yaZhuData = nullptr;
  const GameLevelConfig* _levelConfig = nullptr;

 private:
  /// The player level that unlocks each choice.
  static constexpr std::array<int, kChoices> cardLockData{1, 1, 3, 10, 20};

  void Awake() final;
  void Start() final;
  void OnDestroy() final;
  /// Builds the room while the player chooses, so that the frame that opens it has less to do.
  void PrepareRoom();

  static bool IsUnlocked(int choice);
  void InitCardSelectList();
  void InitCardPayoutCounts();
  void TakeChoice(int index);
  void OnItemSelect(int index);

  void OnClickBetPayCardAdd() { StepBet(1); }
  void OnClickBetPayCardReduce() { StepBet(-1); }
  void StepBet(int step);
  void PlaySamllJumbAnimation();
  void PlayCardSelectSmallJumb();
  void UpdateButtons();

  void OnClickStartButton() { StartGame(); }
  void StartGame();

  Ref<Object> _carList;
  std::vector<Ref<Text>> _cardPayoutCountList;
  std::vector<int> _yazhulevel;
  bool m_Leaving = false;
};
