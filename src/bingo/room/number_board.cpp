// The part of the reading overlay that shows the 75 numbers and lights up the called ones.

#include "bingo/card/number_lists.h"
#include "bingo/common_functions.h"
#include "bingo/room/bingo_feed.h"
#include "bingo/room/reading_overlay.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/swap_position.h"
#include "ui/copies.h"

void ReziBingoReadingUICtrl::InitPanelNumbers() {
  const Ref<Object> first = _numberShowPanel->Child("Board/Numbers/#0");
  for (int i = 0; i < kHighestNumber; ++i) {
    const Ref<Object> label = ShowCopy(first);
    // Fills column by column, downwards. With 15 numbers to a column, index 16 lands in column 1,
    // row 1 and reads 17. The label for a number is therefore at index number - 1.
    label->anchoredPosition += first->Size() * Vec2{i / kNumbersPerColumn, -(i % kNumbersPerColumn)};
    _panelNumbers.push_back(label->Get<Text>());
    _panelNumbers.back()->text = std::to_string(i + 1);
  }
}

void ReziBingoReadingUICtrl::CenterPanel() {
  _numberShowPanel->SetPosition(_numberShowPanel->Child("CenterPanel")->Position());
}

// `at` throws for a number outside the board. The marker is copied from the template of the
// number's column and kept by number, so that it can blink later.
void ReziBingoReadingUICtrl::OnChangeNumber(int number) {
  const Ref<Text>& label = _panelNumbers.at(number - 1);
  label->color = kWhite;
  const Ref<Object> markers = _numberShowPanel->Child("Board/NumberBack");
  _numberToBackSprite.emplace(number,
                              ShowCopy(markers->ChildAt(ColumnOfNumber(number)), markers, label->object()->Position()));
}

void ReziBingoReadingUICtrl::OnClickPanelShowAndHidden() { HideenAndShowPanel(!_panelNumberIsShow); }

void ReziBingoReadingUICtrl::HideenAndShowPanel(bool isShow) {
  // Stores the new state and compares with the old one in one step; a repeated request starts no
  // second slide.
  if (isShow == std::exchange(_panelNumberIsShow, isShow)) return;
  BingoCommonFunction::UpdateButton(_numberShowPanel->Child("HiddenAndShow"), !isShow);
  const Ref<SwapPosition> slide = _numberShowPanel->Get<SwapPosition>();
  slide->Swap(isShow);
  const Ref<GetBingoPlayerListCtrl> feed = Get<GetBingoPlayerListCtrl>("GetBingoPlayer");
  // The state is read when the slide ends, not captured now, so after a quick double toggle both
  // delayed calls leave the feed opposite to the board's final state.
  After(slide->swapUseTime, [this, feed] { feed->Show(!_panelNumberIsShow); });
}

void ReziBingoReadingUICtrl::ShowPanelNumberMissNumber(const std::vector<int>& numbers) {
  for (const int number : numbers) {
    const auto marker = _numberToBackSprite.find(number);
    // A number not yet called has no marker and is skipped.
    if (marker != _numberToBackSprite.end()) AnimationExtent::OrderPlay(marker->second->Get<Animation>(), "Blink");
  }
}

// Stops every marker, so the caller need not remember which ones were blinking.
void ReziBingoReadingUICtrl::StopShowPanelNumberMissNumber() {
  for (const auto& [number, marker] : _numberToBackSprite)
    AnimationExtent::MyStop(marker->Get<Animation>(), "Blink", true);
}
