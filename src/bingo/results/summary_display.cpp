// The part of the results screen that shows figures and flies icons. Nothing here changes what the player owns.

#include <fmt/format.h>

#include "bingo/card/cell.h"
#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "bingo/results/summary.h"
#include "data/player_global_data.h"
#include "engine/scene/completion.h"
#include "engine/widgets/slider.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"
#include "ui/animation/value_tween.h"
#include "ui/copies.h"

namespace {
// Longer than kCountTime, so the number has finished counting before ShowBigIconReward returns.
constexpr float kBigIconTime = 0.7f;
constexpr float kBigIconLeaveTime = 0.3f;
constexpr float kCountTime = 0.5f;
constexpr float kToolShowTime = 1.5f;
constexpr float headPicBoxHeight = 90;
}  // namespace

// Returns the round's own figure, not a copy: ShowFlyObjType adds to it through this reference.
// Whatever is not one of the first three is taken as the puzzle pieces.
int& BingoSumaryCtrl::AmountOf(Figure figure) {
  if (figure == Figure::Coin) return PlayerGlobalData::getCoinForNowBureau;
  if (figure == Figure::Diamond) return PlayerGlobalData::getDiamonForNowBureau;
  return figure == Figure::Xp ? PlayerGlobalData::getXpForNowBureau : BingoDataMannager::getMapForNowBureau;
}

Ref<Text> BingoSumaryCtrl::CountText(Figure figure) const { return ListIcon(figure)->Get<Text>("../Count"); }

Ref<Object> BingoSumaryCtrl::ListIcon(Figure figure) const {
  return _content->Child("ItemList")->ChildAt(static_cast<int>(figure))->Child("Icon");
}

Ref<Object> BingoSumaryCtrl::GetBigIconByType(Figure type) const {
  return _content->Child("Reward/BingIcons")->ChildAt(static_cast<int>(type));
}

void BingoSumaryCtrl::ShowAmount(Figure figure) {
  CountText(figure)->text = std::to_string(AmountOf(figure));
  AnimationExtent::OrderPlay(CountText(figure)->TryGet<Animation>());
}

void BingoSumaryCtrl::ShowRoundTotal() {
  constexpr int kLargestShown = 99;
  // There are two digit pictures, so 150 is shown as 99. The lower bound keeps a minus sign from
  // becoming an index into `lvls`.
  const std::string digits = std::to_string(std::clamp(BingoDataMannager::getBingoForNowBureau, 0, kLargestShown));
  _content->Get<Image>("lvls/Image_lvl")->sprite = lvls.at(digits.front() - '0');
  // For 12 the pictures are 1 and 2. For 7 the front and back digit are the same character, so the
  // second picture is hidden below.
  _content->Get<Image>("lvls/Image_lvl2")->sprite = lvls.at(digits.back() - '0');
  _content->Child("lvls/Image_lvl2")->SetActive(digits.size() > 1);
  _content->Get<Text>("lvls/Word")->text = digits == "1" ? "Bingo" : "Bingos";
  _content->Child("Confetti")->SetActive(digits != "0");
}

void BingoSumaryCtrl::InitText() {
  for (const Figure figure : {Figure::Coin, Figure::Diamond, Figure::Xp, Figure::Map}) CountText(figure)->text = "0";
  ShowPieceCount(nowlevelPlazzRecoder->nowGetPlazzCount());
}

// Reads the figures afresh at each step, so the count ends on what they are by then. A figure of
// 200 shows 50 at a quarter of the way. The level bar grows from empty along with them.
void BingoSumaryCtrl::StartAddLerpNumber(Action<> callback) {
  const auto show = [this](float n) {
    for (const Figure figure : {Figure::Coin, Figure::Diamond, Figure::Xp, Figure::Map}) {
      CountText(figure)->text = std::to_string(LerpRounded(0, AmountOf(figure), n));
    }
    ShowPieceCount(LerpRounded(0, nowlevelPlazzRecoder->nowGetPlazzCount(), n));
    UpdateHeadPicPos(PlayerGlobalData::GetLevelProgress() * n);
  };
  SampleTweenVaule::FloatTween(this, 0, 1, flytime, show, std::move(callback));
}

void BingoSumaryCtrl::OnHeadPicChange() {
  PlayerGlobalData::SetHeadPicSprite(_content->Get<Image>("HeadPicSlilder/Handle Slide Area/Handle/HeadPic/Image"));
}

float BingoSumaryCtrl::ProgressBeforeRound() {
  // Asks for the progress with the count lowered by one: 3 becomes 2, while 0 stays 0.
  return PlayerGlobalData::GetLevelProgress(-1, std::max(BingoDataMannager::playerLevelUpNeedPlayGameTimes() - 1, 0));
}

// Both labels follow the current level in either case; only the bar is set back.
void BingoSumaryCtrl::UpdateLevel(bool isRuduce) {
  const int64_t level = PlayerGlobalData::PlayerCurrentLevel();
  _content->Get<Text>("Level/NowLevel/level")->text = fmt::format("LV{}", level);
  _content->Get<Text>("Level/Netxtlevel/level")->text = fmt::format("LV{}", level + 1);
  UpdateHeadPicPos(isRuduce ? ProgressBeforeRound() : PlayerGlobalData::GetLevelProgress());
}

// Moves two sliders together, the bar and the one that carries the head picture. The curve also
// lifts the picture on its way: where it gives 0.5, the picture stands at 45. ShowHeadAnimation
// calls this for each step of its tween.
void BingoSumaryCtrl::UpdateHeadPicPos(float value) {
  _content->Get<Slider>("Level/Progress")->SetValue(value);
  const Ref<Slider> slider = _content->Get<Slider>("HeadPicSlilder");
  slider->SetValue(value);
  slider->handle->Child("HeadPic")->anchoredPosition = {0, headPicBoxHeight * _headPicMoveCure.At(value).x};
}

// Waits for the tween's own end instead of a timer, so the bar has arrived when the caller goes
// on.
Routine BingoSumaryCtrl::ShowHeadAnimation(float start, float end) {
  const Completion moved;
  SampleTweenVaule::FloatTween(this, start, end, flytime, Bind(&BingoSumaryCtrl::UpdateHeadPicPos), moved.Callback());
  co_await moved.Reached();
}

Routine BingoSumaryCtrl::LerpTextVaue(Ref<Text> text, int start, int end) {
  const Completion counted;
  const auto show = [text](int value) { text->text = std::to_string(value); };
  SampleTweenVaule::IntTween(this, start, end, kCountTime, show, counted.Callback());
  co_await counted.Reached();
}

Routine BingoSumaryCtrl::ShowBigIconReward(Figure type, int count) {
  const Ref<Object> icon = GetBigIconByType(type);
  BingoCommonFunction::ShowChild(icon->Parent(), icon->SiblingIndex());
  AnimationExtent::OrderPlay(icon->Get<Animation>());
  _nowRewardText->SetActive(true);
  // Not awaited: the count takes 0.5 seconds and runs within the 0.7 that the icon is given.
  StartRoutine(LerpTextVaue(_nowRewardText, 0, count));
  co_await Seconds(kBigIconTime);
}

// The number vanishes at once, while the icon's animation gets a moment to run backwards.
Routine BingoSumaryCtrl::HideBigIconReward(Figure type) {
  AnimationExtent::ReserverPlay(GetBigIconByType(type)->Get<Animation>());
  _nowRewardText->SetActive(false);
  co_await Seconds(kBigIconLeaveTime);
}

// Flies a copy, so the source stays where it is. The call returns at once and the copy is
// destroyed as it arrives; a caller that must act on the landing has to wait for `time` itself.
void BingoSumaryCtrl::FlyObj(const Ref<Object>& source, Vec3 startPos, Vec3 endpos, float time) {
  const Ref<Object> copy = ShowCopy(source, object(), startPos);
  LinerTween::LinerMoveTo(copy, endpos, time);
  LinerTween::LinerScaleTo(copy, {0.5f, 0.5f, 1}, time);
  DestroyAfter(copy, time);
}

// Unlike FlyObj, this holds its caller until the icon has played over the figure's count, and then
// removes the copy itself.
Routine BingoSumaryCtrl::ShowToolsFlyObj(ItemType type, Figure over) {
  const Ref<Object> copy = ShowCopy(_content->Child("FlyObj/FlyIcon"), _content->Child("FlyObj/FlyobjParent"),
                                    CountText(over)->object()->Position());
  ShowAtNativeSize(copy->Get<Image>("#0"), BingoGirdNode::LoadSpriteByType(type));
  AnimationExtent::OrderPlay(copy->Get<Animation>("#0"));
  co_await Seconds(kToolShowTime);
  copy->Destroy();
}
