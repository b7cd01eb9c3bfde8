#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/item_type.h"
#include "data/puzzle_record.h"
#include "data/tables/table_rows.h"
#include "engine/animation/clip.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

/// Base of the screens that close a round ("Bingo/Common/Results/_Screen"). It pays what the round earned, one step
/// after another, records the round, and then shows the two ways out, which belong to the variants.
class BingoSumaryCtrl : public Component {
 public:
  static inline Ref<BingoSumaryCtrl> instance;

  void Describe(Schema& schema) override;

  /// What a box pays for the item that it drew: the level's bonus is added, and "Power" becomes one of the power-ups.
  static OpenBoxDataItem DealSpecilType(OpenBoxDataItem item);

 protected:
  /// Runs `next` behind an interstitial after every second round, and otherwise at once.
  static void AfterOccasionalAd(const Action<>& next);

  virtual void ChildAwake() {}
  virtual void ChildStart() {}
  /// Completes the round's figures and owes what they pay, before anything is shown, unless the round's end has
  /// (`RoundWinnings`): the results then pay that debt as it lands, once.
  virtual void InitData();
  /// Uncovers the owned pieces. An override first puts the covers under the first child of `_mapSpriteParent`.
  virtual void InitMap();
  /// Shows the round total and the level, and starts the payments.
  virtual void InitUI();
  /// Runs when a completed puzzle has been paid. An override that does not call back must call `SaveData`.
  virtual void DoMapCollectFish(Action<> callback) { callback(); }
  virtual void OnOprationOver();
  /// The buttons "Contiune" and "Lobby". Only one of them runs, once.
  virtual void OnclickClose() {}
  virtual void OnclickLobby() {}

  /// Records and reports the round.
  void SaveData();
  Ref<Object> _map;
  Ref<Object> _mapSpriteParent;
  Ref<Image> _mapBack;
  const BingoYazhuData* nowLevelYaZhudata = nullptr;

 private:
  /// One of the round's four totals. The values are the positions in "ItemList" and among the big icons.
  enum class Figure { Coin, Diamond, Xp, Map };
  using BoxContents = std::vector<OpenBoxDataItem>;
  /// What one box holds: its item and, for puzzle pieces, which ones.
  struct BoxContent {
    OpenBoxDataItem item;
    std::vector<int> pieces;
  };

  /// The seconds of a flight of experience, a puzzle piece or a box's item, and of the level bar's move.
  static constexpr float flytime = 1;
  /// When the lobby is built ahead: after the screen's first frames, long before the pay-out lets the player leave.
  static constexpr float kLobbyPrepareDelay = 2;

  void Awake() final;
  void Start() final;
  void OnDestroy() final;
  Routine PayOut();

  // The display (summary_display.cpp).

  static int& AmountOf(Figure figure);
  Ref<Text> CountText(Figure figure) const;
  Ref<Object> ListIcon(Figure figure) const;
  Ref<Object> GetBigIconByType(Figure type) const;
  void ShowAmount(Figure figure);
  void ShowRoundTotal();
  void InitText();
  void StartAddLerpNumber(Action<> callback);
  void OnHeadPicChange();
  /// With `isRuduce`, as it stood before this round counted.
  void UpdateLevel(bool isRuduce);
  static float ProgressBeforeRound();
  void UpdateHeadPicPos(float value);
  void FlyObj(const Ref<Object>& source, Vec3 startPos, Vec3 endpos, float time);
  Routine ShowHeadAnimation(float start, float end);
  Routine ShowBigIconReward(Figure type, int count);
  Routine HideBigIconReward(Figure type);
  Routine ShowToolsFlyObj(ItemType type, Figure over);
  Routine LerpTextVaue(Ref<Text> text, int start, int end);

  // Coins, diamonds, experience and the power-ups that raise them (summary_rewards.cpp). Each payment strikes its part
  // of the round's debt off.

  /// For coins and diamonds.
  static void Grant(Figure figure, int amount);
  /// Also moves the top bar's level bar.
  static void GrantXp(int amount);
  Routine FlayCoin() { return FlyCurrency(Figure::Coin); }
  Routine FlyDiamon() { return FlyCurrency(Figure::Diamond); }
  Routine FlyCurrency(Figure figure);
  Routine FlyXpSprite();
  Routine DoFlyXp();
  Routine CheckPlayerCanlevelUp();
  Routine CheckUseTools();
  Routine CheckAllWinDouble();
  Routine CheckDoubleCoin();
  Routine CheckHaveXpDouble();
  Routine CheckBackBet();
  Routine DoHaveCoinDouble(ItemType type) { return DoubleCurrency(Figure::Coin, type); }
  Routine DoHaveDiamonDouble(ItemType type) { return DoubleCurrency(Figure::Diamond, type); }
  Routine DoubleCurrency(Figure figure, ItemType type);
  Routine DoHaveXpDouble(ItemType type);
  Routine DoHaveBackBet(int count);

  // The boxes (summary_boxes.cpp).

  enum class BoxChoice { Undecided, Open, Cancel };

  /// The figure that an item counts toward, for the kinds that fly into the list.
  static std::optional<Figure> FlyTypeOf(ItemType type);
  /// Counted from 0.
  Ref<Object> BoxAt(int index) const;
  Routine OpenBox();
  void ShowOpenBox();
  void ShowBoxOprationButton(bool isShow);
  void OnClickBoxOpen();
  void OnClickOpenBoxCancel();
  BoxContents GetOpenBoxCanUseItems(BoxContents items) const;
  /// One item for each box, and the missing pieces that those of puzzle pieces will fill.
  void DrawBoxContents();
  /// Takes the keys, and owes what the boxes hold, in one write.
  void SpendKeysOnContents();
  Routine OpenAllBoxes();
  Routine ShowBoxReward();
  Routine ShowGetType(ItemType type, int count, Ref<Object> box, std::vector<int> pieces);
  void ShowOpenBoxFlyObj(ItemType type, int count, const Ref<Object>& box);
  Routine ShowFlyObjType(Figure figure, int count, Ref<Object> box);
  /// Pays what is neither a currency nor experience: pieces of the puzzle, keys and power-ups.
  void ShowOtherFly(ItemType type, int count, const Ref<Object>& box, const std::vector<int>& pieces);
  Routine CheckOpenBoxIsLevelUp(int xp);
  Routine CheckMapIsCollectFish(int pieces);

  // The puzzle (summary_puzzle.cpp).

  int MissingPieces() const;
  /// Writes "owned/all" under the picture, and returns that text.
  Ref<Text> ShowPieceCount(int owned) const;
  std::vector<int> GetMapStateDataIndex(bool isGet) const;
  /// A piece's cover; empty when the picture has none for it.
  Ref<Object> GetMapSprite(int index) const;
  Routine FlyMap();
  void ShowOpenBoxFlyMap(const std::vector<int>& pieces, const Ref<Object>& boxItem);
  void FlySpriteMap(Vec3 startPos, int nowIndex);
  void DoFlyArrivedThing(int index);
  Routine CheckMapCollect();
  void SavePlazzCollectFinish();

  Ref<Object> _content;
  Ref<Text> _nowRewardText;
  Ref<Object> _boxPart;
  std::shared_ptr<PlazzRecoder> nowlevelPlazzRecoder;
  BoxChoice m_BoxChoice = BoxChoice::Undecided;
  /// What the boxes may hold, and what they were found to hold when the player opened them.
  BoxContents m_BoxItems;
  std::vector<BoxContent> m_BoxContents;
  /// Those of the round's pieces that came out of boxes, and so are in the picture already.
  int m_PiecesFromBoxes = 0;

  // Set by the template: the digits 0 to 9, and the head picture's height along the level bar.
  std::vector<SpriteRef> lvls;
  Curve _headPicMoveCure;
};
