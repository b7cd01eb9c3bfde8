/*
 * Builds small object trees from XML, drives them with simulated taps, drags and keys, and checks
 * what the widgets report and where their rectangles end up. Handlers record into locals of the
 * test, so a click too many or too few shows in the comparison. The expected coordinates rest on a
 * root centred at the origin, y pointing up, and objects without a given size being 100 by 100.
 * Where a test calls `StepFrames` or `StepSeconds`, the checks after it read the state those
 * frames leave.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "support/engine_test.h"

using testing::ElementsAre;

namespace {

// All the buttons meet at the root's centre, where later siblings lie on top, yet the first one
// gets the click. `Off` is inactive, `Ghost` lets presses through for its child too, `Clipped` is
// moved back to the centre and so out of its mask, and `Shrunk` has no area.
TEST(Controls, APressGoesToTheTopmostControlThatIsInReach) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root">
      <Object name="Under"><Button/></Object>
      <Object name="Off" active="false"><Button interactable="false"/></Object>
      <Object name="Ghost"><CanvasGroup blocksRaycasts="false"/><Object name="Inner"><Button/></Object></Object>
      <Object name="Mask" pos="300 0"><RectMask/><Object name="Clipped" pos="-300 0"><Button/></Object></Object>
      <Object name="Shrunk" scale="0"><Button/></Object>
    </Object>)");
  std::vector<std::string> clicks;
  for (const Ref<Button>& button : root->GetAllInChildren<Button>(true)) {
    button->onClick += [&, name = button->object()->name] { clicks.push_back(name); };
  }
  TapObject(root);
  // Once active, `Off` lies above `Under` and takes the press although it is not interactable, so
  // the second tap adds no click.
  root->Child("Off")->SetActive(true);
  TapObject(root);
  EXPECT_THAT(clicks, ElementsAre("Under"));
}

TEST(Controls, APressKeepsWhatItLandedOnAsAHitTestFindsIt) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root">
      <Object name="Under"><Button/></Object>
      <Object name="Ghost"><CanvasGroup blocksRaycasts="false"/><Object name="Inner"><Button/></Object></Object>
      <Object name="Aside" pos="300 0"><Button/></Object>
    </Object>)");
  const Affine toScreen = Scene::Get().WorldToScreen();
  // The first point also lies on `Inner`, which must be passed over; the last one hits nothing, so
  // the pressed object is null.
  for (const auto& [at, landed] : {std::pair{Vec2{0, 0}, "Under"}, {Vec2{300, 0}, "Aside"}, {Vec2{-400, 0}, ""}}) {
    const Vec2 point = root->WorldRect().Center() + at;
    // `PointerDown` takes a screen position, while `HitTest` below takes the same point in world
    // coordinates.
    Input::PointerDown(toScreen * point);
    StepFrames();
    const Ref<Object> pressed = Input::PressedObject();
    EXPECT_EQ(pressed, Input::HitTest(point)) << landed;
    EXPECT_EQ(pressed ? pressed->name : "", landed);
    // What lies under the pointer later does not change what the press landed on.
    root->Child("Aside")->anchoredPosition = {0, 0};
    StepFrames();
    EXPECT_EQ(Input::PressedObject(), pressed) << landed;
    // Put back before the next round, which expects to find it 300 to the right.
    root->Child("Aside")->anchoredPosition = {300, 0};
    Input::PointerUp(toScreen * point);
    StepFrames();
  }
}

TEST(Controls, AGroupKeepsExactlyOneToggleOn) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root"><ToggleGroup/>
      <Object name="A" x="-100"><Toggle isOn="true" whenOn="Mark"/><Object name="Mark"/></Object>
      <Object name="B" x="100"><Toggle/></Object>
    </Object>)");
  std::vector<bool> heard;
  root->Get<Toggle>("B")->onValueChanged += [&](bool on) { heard.push_back(on); };
  TapObject(root->Child("B"));
  // Tapping the toggle that is already on neither turns it off nor reports a change, hence a
  // single `true`.
  TapObject(root->Child("B"));
  EXPECT_THAT(heard, ElementsAre(true));
  EXPECT_FALSE(root->Get<Toggle>("A")->IsOn());
  EXPECT_FALSE(root->Child("A/Mark")->ActiveSelf());
}

TEST(Controls, ASliderFollowsADragInWholeSteps) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root" size="400 60"><Slider maxValue="4" wholeNumbers="true" fill="Fill" handle="Handle"/>
      <Object name="Fill" anchor="fill"/><Object name="Handle"/>
    </Object>)");
  // The drag ends 290 along a width of 400, which is 2.9 of 4 and rounds to 3. Fill and handle
  // follow the rounded value: 300 wide, ending at -200 + 300 = 100.
  DragAcross({-200, 0}, {90, 0});
  EXPECT_EQ(root->Get<Slider>()->Value(), 3);
  EXPECT_EQ(root->Child("Fill")->Size().x, 300);
  EXPECT_EQ(root->Child("Handle")->Position().x, 100);
}

TEST(Controls, DraggingAListScrollsItWithoutClickingAndItSpringsBackAtTheEnd) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="List" size="200 300"><RectMask/><ScrollRect content="Content"/>
      <Object name="Content" anchor="top" pivot="0.5 1"><ColumnLayout spacing="10" fitHeight="true"/>
        <Object name="Row"><Button/></Object><Object name="Row"><Button/></Object>
        <Object name="Hidden" active="false"/>
        <Object name="Row"><Button/></Object><Object name="Last"><Button/></Object>
      </Object>
    </Object>)");
  int clicks = 0;
  for (const Ref<Button>& button : root->GetAllInChildren<Button>()) button->onClick += [&] { ++clicks; };
  StepFrames();
  // Four rows of 100 and three gaps of 10; the inactive row takes neither height nor a gap.
  EXPECT_EQ(root->Child("Content")->Size().y, 430);

  // The content can scroll only 430 - 300 = 130, so a drag of 250 pulls it past its end. After the
  // spring back, the last row's bottom rests on the view's lower edge at -150.
  DragAcross({0, -20}, {0, 250});
  StepSeconds(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(root->Child("Content/Last")->WorldRect().min.y, -150, 0.01);

  root->Get<ScrollRect>()->ScrollTo(*root->Child("Content/#0"));
  EXPECT_NEAR(root->Child("Content/#0")->WorldRect().max.y, 150, 0.01);
}

TEST(Layout, AnInnerGroupIsSizedBeforeTheOuterOnePlacesIt) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root" size="500 200"><RowLayout alignment="0 1" padding="10"/>
      <Object name="Grid"><GridLayout cellSize="40 30" spacing="5" columns="2" fitWidth="true" fitHeight="true"/>
        <Object/><Object/><Object name="Third"/>
      </Object>
      <Object name="Next"><LayoutElement preferredWidth="20"/></Object>
    </Object>)");
  StepFrames();
  // The grid starts at the padded corner (-240, 90) and is 85 by 65. `Third` opens its second row,
  // whose top is 90 - 30 - 5 = 55.
  EXPECT_EQ(root->Child("Grid/Third")->WorldRect(), (Rect{{-240, 25}, {-200, 55}}));
  // Begins where the grid ends, -240 + 85 = -155, so a grid sized too late would shift it.
  EXPECT_EQ(root->Child("Next")->WorldRect(), (Rect{{-155, -10}, {-135, 90}}));
}

TEST(Controls, AnInputFieldTakesTypingOnlyWhileItHasTheKeyboard) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root">
      <Object name="Name"><InputField characterLimit="4"/></Object>
      <Object name="Count" x="200"><InputField digitsOnly="true"/></Object>
    </Object>)");
  Input::TypeText("lost");
  TapObject(root->Child("Name"));
  // The line break is dropped and `ж` fills the fourth place, so `x` is refused. Backspace then
  // removes the whole of `ж`, and the limit counts characters, as `é` takes two bytes.
  Input::TypeText("a\nbcжx");
  Input::PressKey(Key::Backspace);
  Input::TypeText("é");
  TapObject(root->Child("Count"));
  Input::TypeText("-1e2");
  // Enter gives up the keyboard, so the `3` after it is lost.
  Input::PressKey(Key::Enter);
  Input::TypeText("3");
  StepFrames();
  EXPECT_EQ(root->Get<InputField>("Name")->Value(), "abcé");
  EXPECT_EQ(root->Get<InputField>("Count")->Value(), "12");
}

}  // namespace
