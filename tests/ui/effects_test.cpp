/*
 * Runs small scenes built from XML through simulated time and compares what the effects did with
 * what is expected. Several tests record a trace as a string or a list, so one comparison covers
 * both the order and the number of steps. The step times decide what is seen, so they must be
 * changed together with the expected values.
 */
#include <fmt/core.h>

#include "support/engine_test.h"
#include "ui/effects/flock.h"
#include "ui/effects/frame_animation.h"
#include "ui/effects/movers.h"
#include "ui/effects/sprite_animation.h"

using testing::ElementsAre;

namespace {

TEST(Effects, AFrameAnimationShowsOneChildAtATime) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object><UIAnimation m_TimeInterval="0.2"/><Object name="a"/><Object name="b"/><Object name="c"/></Object>)");
  std::string shown;
  // Half an interval first, so that samples fall in the middle of a frame: 0.1, 0.3, 0.5 and 0.7 s
  // show a, b, c, a.
  StepSeconds(0.1);
  for (int i = 0; i < 5; ++i) {
    // At 0.9 s "b" would be due. Stopping must leave no child active, so the fifth sample adds
    // nothing.
    if (i == 4) root->Get<UIAnimation>()->Stop(true);
    for (const Ref<Object>& child : root->Children()) shown += child->ActiveSelf() ? child->name : "";
    StepSeconds(0.2);
  }
  EXPECT_EQ(shown, "abca");
}

TEST(Effects, SpriteAnimationsRunTheirFramesByPlayType) {
  for (const auto& [playType, expected] :
       {std::pair{"Onece", "123"}, {"Loop", "12312312"}, {"LoopPingPong", "12332112"}}) {
    const Ref<SpriteAnimaiton> animation =
        BuildFromXml(
            fmt::format("<Object><Image/><SpriteAnimaiton isAtuoPlay='1' speech='0.03' playType='{}'/></Object>",
                        playType))
            ->Get<SpriteAnimaiton>();
    std::string frames;
    for (int frame : {1, 2, 3}) {
      animation->sprites.push_back(std::make_shared<Sprite>());
      animation->frameEvents[frame] = [&frames, frame] { frames += std::to_string(frame); };
    }
    StepFrames(7);
    EXPECT_EQ(frames, expected);
    // A run that ends after its three frames must also switch its image off; the looping ones keep
    // it on.
    EXPECT_EQ(animation->Get<Image>()->Enabled(), frames.size() > 3);
    // The callbacks refer to this round's `frames`, so the object must not go on animating in the
    // next round.
    animation->object()->Destroy();
  }
}

TEST(Effects, RoutesEndTurnRoundOrStartOver) {
  const auto visits = [](RouteCursor::MoveType type) {
    RouteCursor route;
    std::vector<int> points;
    for (int i = 0; i < 6; ++i) points.push_back(route.Next(3, type).value_or(-1));
    return points;
  };
  // The cursor starts on point 0, so the first answer is 1; -1 stands for no further point.
  EXPECT_THAT(visits(RouteCursor::MoveType::Once), ElementsAre(1, 2, -1, -1, -1, -1));
  EXPECT_THAT(visits(RouteCursor::MoveType::Loop), ElementsAre(1, 2, 1, 0, 1, 2));
  EXPECT_THAT(visits(RouteCursor::MoveType::Rest), ElementsAre(1, 2, 0, 1, 2, 0));
}

TEST(Effects, AMoverStopsNearTheLastPointOfItsPath) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object><MoveByPath obj="Fish" path="A, B, C" moveType="Once"/>
      <Object name="Fish"/><Object name="A"/><Object name="B" x="200"/><Object name="C" pos="200 200"/>
    </Object>)");
  StepSeconds(12);
  EXPECT_LT(glm::distance(root->Child("Fish")->Position(), {200, 200, 0}), 15);
}

TEST(Effects, AFollowerTurnsAsLateAsItIsFarFromItsHead) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object><FlockCtrl/><FishFlockCtrl targetPoss="A, B"/>
      <Object name="Head"><FlockItem type="Head"/></Object>
      <Object name="Tail" x="-200"><FlockItem type="Follow"/></Object>
      <Object name="A"/><Object name="B" y="600"/>
    </Object>)");
  StepSeconds(1.9);
  EXPECT_GT(root->Get<FlockItem>("Head")->speed.y, 0);
  // An exact zero: at 1.9 s the follower, 200 units behind, has not taken over any of the head's
  // speed.
  EXPECT_EQ(root->Get<FlockItem>("Tail")->speed, Vec3{0});
  StepSeconds(1);
  EXPECT_GT(root->Get<FlockItem>("Tail")->speed.y, 0);
}

}  // namespace
