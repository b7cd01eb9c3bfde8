/*
 * Keeps the two counts of the couple's bars and shows each as points and as a sliding fill.
 * InitBars has to come first, since it fetches the objects that the other bar methods use.
 * ShowFigure stands apart: it works on the cell it is given and touches no count.
 */
#include "rooms/classic/pieces/couple_bars.h"

#include "bingo/common_functions.h"
#include "engine/widgets/slider.h"
#include "ui/animation/show_clip.h"
#include "ui/animation/value_tween.h"

// A type that is neither of the two hides both figures.
void CoupleBars::ShowFigure(const Ref<Object>& cell, int type) {
  cell->Child("Man")->SetActive(type == kMan);
  cell->Child("Woman")->SetActive(type == kWoman);
}

void CoupleBars::InitBars(const Ref<Object>& holder) {
  _manProgress = holder->Child("Man");
  _woManProgress = holder->Child("WoMan");
  _heart = holder->Child("Heart");
  ResetBars();
}

void CoupleBars::ResetBars() {
  nowManCount = nowWomanCount = 0;
  _heart->SetActive(false);
  for (const int side : {kMan, kWoman}) UpdateProGress(Bar(side), 0);
}

// Returns false, with nothing changed, for a type that has no bar or a bar that is already full.
bool CoupleBars::AddProgress(int type, int value) {
  if (type != kMan && type != kWoman) return false;
  int& count = type == kMan ? nowManCount : nowWomanCount;
  if (count >= maxCount) return false;
  count += value;
  UpdateProGress(Bar(type), count);
  return true;
}

void CoupleBars::ShowHeart() const { ShowAndPlay(_heart); }

void CoupleBars::UpdateProGress(const Ref<Object>& obj, int value) {
  constexpr float kStepTime = 0.5f;
  ShowPointProgress(obj, value);
  const Ref<Slider> slider = obj->Get<Slider>("PicProgress");
  // Starts from the slider's present position, so the fill does not jump. The cast keeps the
  // fraction: 1 of 4 gives 0.25, where whole numbers would give 0.
  SampleTweenVaule::FloatTween(slider, slider->Value(), static_cast<float>(value) / maxCount, kStepTime,
                               [slider](float fraction) { slider->SetValue(fraction); });
}

void CoupleBars::ShowPointProgress(const Ref<Object>& obj, int value) {
  BingoCommonFunction::ShowChildByIndexBefre(obj->Child("PotProgress"), value);
}
