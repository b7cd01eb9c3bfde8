/*
 * Tries out the developer components, first each one alone on a small object and then together on
 * their real screen. The single tests build XML, drive the component by a drag, a call or a local
 * web server, and let frames run until the result can be read. The last test boots the game, opens
 * the screen through UIManager and works it by commands.
 */
#include "core/app_const.h"
#include "support/engine_test.h"
#include "support/journeys/journey.h"
#include "support/web_server.h"
#include "ui/developer/network_trial.h"
#include "ui/developer/playing_card.h"
#include "ui/developer/trial_components.h"
#include "ui/ui_manager.h"

namespace {

TEST(DeveloperComponents, ASwipeTurnsTheBackgroundOneStep) {
  const Ref<Object> root = BuildFromXml(R"(<Object><DragTest go_bg="."/></Object>)");
  DragAcross({0, 0}, {400, 0});
  StepSeconds(2);
  // The drag is 400 long, yet the background turns by a single step of 10 degrees.
  EXPECT_EQ(root->localEulerAngles.z, -10);
}

TEST(DeveloperComponents, PointsLieOnTheirCircleAndAChartSpansItsShareOfTheScreen) {
  const Ref<Object> circle =
      BuildFromXml(R"(<Object><CreatPointOnSphere go_="Dot" angle_r="90"/><Object name="Dot"/></Object>)");
  const Ref<Object> chart = BuildFromXml("<Object><DrawChartLine/></Object>");
  DrawChartLine::instance->DrawLine({5, 9, 7}, 0.5f, 0.4f);
  StepFrames();
  // A point every 90 degrees makes four, and the dot they are made from is the fifth child.
  ASSERT_EQ(circle->ChildCount(), 5);
  EXPECT_NEAR(circle->ChildAt(4)->Position().y, 3, 0.01);
  // The chart is centred on its greatest value, 9. The first value is the least, so it lies at the
  // bottom, 300 below, and half of the chart's width to the left.
  EXPECT_LT(glm::distance(chart->ChildAt(0)->Position(), {-333.5f, -300, 0}), 0.01);
  EXPECT_LT(glm::length(chart->ChildAt(1)->Position()), 0.01);
}

TEST(DeveloperComponents, APlayingCardFlipsBothWays) {
  const Ref<PukerCtrl> card = BuildFromXml(R"(
    <Object><PukerCtrl/><Object name="Face" active="false"/>
      <Animation><Clip name="PukerRotation"><Track path="Face" property="active" keys="0: 0; 0.2: 1"/></Clip></Animation>
    </Object>)")
                                  ->Get<PukerCtrl>();
  card->ShowFace();
  StepSeconds(0.5);
  EXPECT_TRUE(card->Child("Face")->ActiveSelf());
  // The only clip shows the face, so turning back must undo what that clip did.
  card->ShowBack();
  StepSeconds(0.5);
  EXPECT_FALSE(card->Child("Face")->ActiveSelf());
}

TEST(DeveloperComponents, TheDownloadTrialFetchesItsFiles) {
  TestWebServer server;
  server.Get("/a.bin",
             [](const httplib::Request&, httplib::Response& reply) { reply.set_content("abc", "text/plain"); });
  // The server starts once its route is set, and Url needs the port that Start picks.
  server.Start();
  Object::Create("Trial")->Add<ValueCreater>()->TestDownload(server.Url("/"), {"a.bin"});
  // The download needs frames to run, so the test steps until the file appears; it does not look
  // at the content.
  EXPECT_TRUE(StepUntil([] { return std::filesystem::exists(AppConst::DownloadDir() + "download/a.bin"); }));
}

/// The screen that carries the trials, in the real game.
class TrialsScreen : public Journey {};

TEST_F(TrialsScreen, ShowsEachTrialAtWork) {
  BootEmpty();
  UIManager::instance().OpenUI({"Prefabs/Developer/Trials", "Trials"});
  Step(0.6);
  const Ref<Object> trials = UIManager::UIRoot()->ChildAt(0);
  const Ref<Object> dial = trials->Child("Content/Swipe/Dial");
  Command("drag 200 400 600 400 0.2");
  Step(1);
  // This dial turns by 45 degrees for a swipe, where the component alone in the first test turned
  // by 10.
  EXPECT_NEAR(dial->localEulerAngles.z, -45, 0.01) << "a step for a swipe to the right";

  const Ref<Object> circle = trials->Child("Content/Circle");
  // Two children come before the twelve points, so the loop below starts at 2. Each point must lie
  // 120 from the centre.
  ASSERT_EQ(circle->ChildCount(), 2 + 12);
  for (int i = 2; i < circle->ChildCount(); ++i)
    EXPECT_NEAR(glm::length(circle->ChildAt(i)->LocalPosition()), 120, 0.01);

  const auto faceUp = [&] { return trials->Child("Content/Card/Face")->ActiveSelf(); };
  EXPECT_TRUE(faceUp());
  // Nothing touches the card in this time; it turns over by itself.
  Step(1.5);
  EXPECT_FALSE(faceUp());
  EXPECT_EQ(trials->Get<PukerCtrl>("Content/Card")->state, 0);
}

}  // namespace
