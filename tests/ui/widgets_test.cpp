/*
 * Checks single widgets in tiny scenes, from the meshes of shaped images to presses, the back key
 * and layout. Meshes are judged by their area, and input by a string of the events heard, so the
 * tests do not depend on how triangles are cut. Layout and input need stepped frames before their
 * results can be read.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"
#include "ui/widgets/back_key.h"
#include "ui/widgets/elastic_column.h"
#include "ui/widgets/pointer_listeners.h"
#include "ui/widgets/shaped_images.h"
#include "ui/widgets/size_limits.h"

namespace {

// Half the cross product of two edges gives a triangle's area. The sign is dropped, so winding
// does not matter, but overlapping triangles would count twice.
float Area(const Mesh& mesh) {
  float area = 0;
  for (const auto& [a, b, c] : mesh.triangles) {
    const Vec2 u = mesh.vertices[b].position - mesh.vertices[a].position;
    const Vec2 v = mesh.vertices[c].position - mesh.vertices[a].position;
    area += std::abs(u.x * v.y - u.y * v.x) / 2;
  }
  return area;
}

TEST(Widgets, ShapedImagesCoverAnEllipseAndAFrame) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object size="100 50"><CricleImage/><HightLinghtMask mask="Hole"/><Object name="Hole" x="20" size="10"/></Object>)");
  // The half axes are 50 and 25, so the ellipse covers about 3927; the tolerance of 40 allows for
  // its straight edges.
  EXPECT_NEAR(Area(*root->Get<CricleImage>()->BuildMesh(root->LocalRect())), 3.1416 * 50 * 25, 40);
  EXPECT_NEAR(Area(*root->Get<HightLinghtMask>()->BuildMesh(root->LocalRect())), 5000 - 100, 0.1);
  root->Child("Hole")->SetActive(false);
  // Without an active hole there is no mesh at all, rather than a full rectangle.
  EXPECT_FALSE(root->Get<HightLinghtMask>()->BuildMesh(root->LocalRect()));
}

TEST(Widgets, ALongPressIsNoClick) {
  const Ref<Object> root = BuildFromXml(R"(<Object><Button enabled="false"/><HoldEventListener/></Object>)");
  std::string heard;
  root->Get<Button>()->onClick += [&] { heard += "click "; };
  root->Get<HoldEventListener>()->onHoldTimeEnough += [&] { heard += "enough "; };
  root->Get<HoldEventListener>()->onHoldEvent += [&] { heard += "held "; };
  // One second is still a click. At 2.5 s the hold is reported while pressed and again on release,
  // and no click may follow.
  for (const double seconds : {1.0, 2.5}) {
    Input::PointerDown(Scene::Get().ScreenSize() / 2.0f);
    StepSeconds(seconds);
    Input::PointerUp(Scene::Get().ScreenSize() / 2.0f);
    StepFrames();
  }
  EXPECT_EQ(heard, "click enough held ");
}

TEST(Widgets, TheBackKeyIsPressedOnceOrTwice) {
  std::string heard;
  GamePlayPosManager::instance().onAnglePress += [&] { heard += "single "; };
  GamePlayPosManager::instance().onDoublePrss += [&] { heard += "double "; };
  // Presses 0.1 s apart make one double press; the third follows a full second later and counts
  // alone.
  for (const double pause : {0.1, 1.0, 1.0}) {
    Input::PressKey(Key::Back);
    StepSeconds(pause);
  }
  EXPECT_EQ(heard, "double single ");
}

TEST(Widgets, ATextGrowsUpToItsCap) {
  const Ref<Object> root =
      BuildFromXml(R"(<Object><Text/><LayoutElement/><MaxSizeCtrl maxWidth="90"/><SizeFitter fitWidth="1"/></Object>)");
  root->Get<Text>()->text = "far too long for the cap";
  StepFrames();
  EXPECT_EQ(root->Size().x, 90);
  root->Get<Text>()->text = "ok";
  StepFrames();
  // The width must shrink again with the text: 90 is a cap and not a fixed size.
  EXPECT_LT(root->Size().x, 50);
}

TEST(Widgets, AnElasticColumnReturnsToItsEdge) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object size="100 150"><ChilMove childParent="Rows"/>
      <Object name="Rows"><Object y="25"/><Object y="-75"/></Object>
    </Object>)");
  StepFrames();
  root->Get<ChilMove>()->OtherMoveVert({0, -60, 0});
  // Ends the push from code, after which the column must spring back from its offset of -60.
  root->Get<ChilMove>()->StopOtherMove();
  StepSeconds(2);
  EXPECT_NEAR(root->Child("Rows")->LocalPosition().y, 0, 0.01);
}

}  // namespace
