#pragma once

#include "rooms/classic/classic_room.h"

/// The room of the thirteen standard patterns. It lights up the completed ones before the celebration.
class ClassBingo13WayBingGameUICtrl : public ClassBingoGameMainUICtrl {
 protected:
  void ShowClassBingoEffect(const Card& panel, Action<> callback) override;
};

/// Its card: one pattern gets called numbers, or else every pattern gets a number that is not called.
class ClassBingo13WayBingoPanleCtrl : public BingoPanelCtrl {
 protected:
  void CreateUseNumbers() override { targetBingoCount > 0 ? CreateHaveBingoNumbers() : CreateNoBingoNumbers(); }
  void CreateHaveBingoNumbers();
  void CreateNoBingoNumbers();
};
