#pragma once

#include "data/tables/table_rows.h"
#include "rooms/classic/classic_room.h"
#include "rooms/classic/pieces/falling_gifts.h"

/// The room without patterns in which a daub on the top row hangs up a gift, gifts fall through daubed cells, and two
/// on the bottom row win a bingo and a reward.
class ClassBingoGiftGameMainCtrl : public ClassBingoGameMainUICtrl {
 public:
  /// What an opened gift holds.
  struct GiftCollection {
    /// Its weight in the draw.
    float problit = 0;
    std::vector<OpenBoxDataItem> items;
  };

  ClassBingoGiftGameMainCtrl();
  /// Draws a reward and adds it to the round's winnings.
  const GiftCollection& DoReward();

 private:
  void OnStartOpration(const Card& panel, const Cell& node) override;
  Patterns GetBingoShape(const Card&) override { return {}; }
  void DoClassSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;
  void ShowClassBingoEffect(const Card& panel, Action<> callback) override;

  int GetRewardIndex() const;
  /// Swaps puzzle pieces for diamonds once the level's puzzle has paid out.
  static void OprationSpecil(GiftCollection& reward);
  static void DoRewardByRewardItem(const OpenBoxDataItem& item);

  std::vector<GiftCollection> giftRewards;
};

/// Its card. One that is built to win has two whole columns of called numbers; any other has four columns blocked.
class ClassBingoGiftPanleCtrl : public BingoPanelCtrl, public FallingGifts<BingoGirdNode> {
 public:
  using GiftCollection = ClassBingoGiftGameMainCtrl::GiftCollection;
  static constexpr int maxGiftCount = 3;

  /// Only on the top row, and only for the card's first three.
  void CreateGift(const Cell& node, const Ref<Object>& source);
  void ShowGiftOpenEffect(Action<> callback, const GiftCollection& reward);

  int nowGiftCount = 0;
  /// Its gift bingos: 0 or 1.
  int getGiftCount = 0;

 private:
  void CreateUseNumbers() override {
    targetBingoCount != 0 ? CreateHaveBingoNodeKeyNode() : CreateNoBingoNodeKeyNode();
  }
  const Cells& GiftCells() const override { return cells(); }
  bool LetsGiftPass(const BingoGirdNode& node) const override { return node.itemState != ItemState::UnSelected; }

  void CreateHaveBingoNodeKeyNode();
  void CreateNoBingoNodeKeyNode();
  static void ShowRewards(const Ref<Object>& rewardObj, const GiftCollection& reward);
};
