/*
 * Runs the small animation helpers for a set number of frames or seconds, then checks the values
 * they reached and how often they called back. Objects are made in code or from short XML, and
 * time passes only through StepFrames and StepSeconds, so values halfway through can be compared
 * exactly. Several tests hide, destroy or stop something in mid-flight, because what happens to
 * the callback then is the point.
 */
#include "support/engine_test.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/color_animation.h"
#include "ui/animation/flying_objects.h"
#include "ui/animation/gradual_change.h"
#include "ui/animation/swap_position.h"
#include "ui/animation/timed_counters.h"
#include "ui/animation/value_tween.h"

namespace {

TEST(ValueTweens, EndOnTheTargetAndFinishOnlyWhileTheirHostIsShown) {
  const Ref<Component> shown = Object::Create("Shown")->Add<CanvasGroup>();
  const Ref<Component> hidden = Object::Create("Hidden")->Add<CanvasGroup>();
  int value = 0, cutShort = 0, jumped = 0;
  std::string finished;
  StepFrames();
  SampleTweenVaule::IntTween(
      shown, 0, 3, 1, [&](int now) { value = now; }, [&] { finished += "shown"; });
  SampleTweenVaule::IntTween(
      hidden, 0, 30, 1, [&](int now) { cutShort = now; }, [&] { finished += "cut"; });
  // These frames bring the second tween halfway, to 15 of 30, where hiding its host stops it for
  // good.
  StepFrames(14);
  hidden->SetActive(false);
  // Started on a hidden host, the tween goes straight to its target, 7, but does not call its
  // finish callback.
  SampleTweenVaule::IntTween(
      hidden, 0, 7, 1, [&](int now) { jumped = now; }, [&] { finished += "jumped"; });
  StepSeconds(1);

  EXPECT_EQ(std::tie(value, cutShort, jumped, finished), std::tuple(3, 15, 7, "shown"));
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_EQ(LerpRounded(0, 5, 0.5f), 2);
  EXPECT_EQ(LerpRounded(0, 7, 0.5f), 4);
}

TEST(AnimationHelpers, StoppingWithRestShowsTheFirstPose) {
  const Ref<Object> object = BuildFromXml(
      R"(<Object><Animation><Clip name="Slide"><Track property="x" keys="0: 5; 1: 50"/></Clip></Animation></Object>)");
  AnimationExtent::OrderPlay(object->Get<Animation>(), "", -2);
  StepSeconds(0.6);
  // The last key lies at 1, yet x has reached 50 after 0.6 s, so the -2 neither slows the clip nor
  // turns it backwards.
  EXPECT_EQ(object->anchoredPosition.x, 50);
  AnimationExtent::MyStop(object->Get<Animation>(), true);
  StepSeconds(0.2);
  EXPECT_EQ(object->anchoredPosition.x, 5);
}

TEST(AnimationHelpers, AFadeRemovesItselfAndAPingPongGoesOnUntilCovered) {
  const Ref<Object> faded = Object::Create("Faded");
  bool calledBack = false;
  JianBianInterCtrl::JianBianByAlpha(faded, 1, 0, 0.5f, [&] { calledBack = true; });
  const Ref<Graphic> label = Object::Create("Label")->Add<Text>();
  ColorAnimation::ColorTo(label->object(), {1, 0, 0, 1}, 1, ColorAnimation::LoopType::PingPong);

  StepSeconds(1.5);
  EXPECT_TRUE(calledBack);
  EXPECT_EQ(faded->Get<CanvasGroup>()->alpha, 0);
  EXPECT_FALSE(faded->TryGet<ColorAnimation>());
  // White turns red in the first second, which takes green from 1 to 0. Half a second into the way
  // back it is at 0.5.
  EXPECT_NEAR(label->color.g, 0.5, 0.1);
  // With `true` the label gets back the colour it had before the animation, white.
  ColorAnimation::DestroyColorAnimation(label->object(), true);
  StepFrames();
  EXPECT_EQ(label->color, kWhite);
}

TEST(AnimationHelpers, AFlightFinishesOnceAndOnTimeEvenWhenItsScreenHasClosed) {
  const Ref<Object> screen = BuildFromXml(R"(<Object name="Screen"><Object name="Coin" active="false"/></Object>)");
  int finishes = 0;
  FlyObjManager::FlyObj(screen->Child("Coin"), {300, 0, 0}, 1, 0.2f, 3, [&] { ++finishes; });
  StepSeconds(0.5);
  // The copies start at 0.2, 0.4 and 0.6 s, so after 0.5 s there are two beside the hidden
  // original. The first has had a longer flight and is further to the right.
  EXPECT_EQ(screen->ChildCount(), 3);
  EXPECT_GT(screen->ChildAt(1)->Position().x, screen->ChildAt(2)->Position().x);

  // This takes the copies along, but the callback still waits for the time of the last landing,
  // 0.6 + 1 = 1.6 s: not yet due at 1.5 s, done by 1.8 s.
  screen->Destroy();
  StepSeconds(1);
  EXPECT_EQ(finishes, 0);
  StepSeconds(0.3);
  EXPECT_EQ(finishes, 1);
}

TEST(AnimationHelpers, CopiesWithoutADelayFlyTogetherAndFinishOnce) {
  const Ref<Object> screen = BuildFromXml(R"(<Object name="Screen"><Object name="Coin" active="false"/></Object>)");
  int finishes = 0;
  FlyObjManager::FlyObj(screen->Child("Coin"), {300, 0, 0}, 1, 0, 3, [&] { ++finishes; });
  // All three copies exist at once beside the original, and after landing only the original is
  // left.
  EXPECT_EQ(screen->ChildCount(), 4);
  StepSeconds(1.1);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(screen->ChildCount(), 1);
}

TEST(AnimationHelpers, APanelSwapsBeforeItsFirstFrameAndNotTwiceToTheSameEnd) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object><SwapPosition swapTransform="Panel" startPos="From" targetPos="To" swapUseTime="0.5"/>
      <Object name="Panel"/><Object name="From" x="-100"/><Object name="To" x="100"/>
    </Object>)");
  int arrivals = 0;
  // The second round asks for the end where the panel already is, so it neither moves nor reports
  // an arrival.
  for (int i = 0; i < 2; ++i) {
    root->Get<SwapPosition>()->Swap(true, [&](const Ref<SwapPosition>&) { ++arrivals; });
    StepSeconds(1);
  }
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(root->Child("Panel")->Position().x, 100);
  root->Get<SwapPosition>()->SwapNoAnimaton(false);
  // No frame has run since the call, so this swap must take effect at once.
  EXPECT_EQ(root->Child("Panel")->Position().x, -100);
}

TEST(AnimationHelpers, CountersEndOnTheirLastValue) {
  const auto label = [](const char* text) {
    const Ref<Text> made = Object::Create("Label")->Add<Text>();
    made->text = text;
    return made;
  };
  const Ref<Text> counted = label("40"), lerped = label(""), typed = label("");
  int reported = 0;
  StepFrames();
  // The count starts from the number in the label, 40, not from 0.
  CommonAnimion::UpdateIntText(counted, 100, true, 1);
  SmallAnimationTools::instance().LerpTextByInt(lerped, 0, 100, 1, [](int n) { return "+" + std::to_string(n); });
  TextPrint::TextLerp(typed->object(), "añob", 1);
  // It shares its object with the text printer above, so the two counters must run side by side.
  LerpNumber::Lerp(typed->object(), 0, 9, 1, [&](int n) { reported = n; });

  StepFrames(17);
  // 0.6 of the time has passed: 40 + 0.6 * 60 is 76, and 0.6 of four characters is 2.4, so two are
  // shown. The "ñ" is two bytes in UTF-8 but counts as one character.
  EXPECT_EQ(counted->text, "76");
  EXPECT_EQ(typed->text, "añ");
  StepSeconds(1);
  EXPECT_EQ(std::tie(counted->text, lerped->text, typed->text, reported), std::tuple("100", "+100", "añob", 9));
  EXPECT_FALSE(typed->TryGet<TimedCounter>());
}

}  // namespace
