/*
 * Checks clips built from XML, the library that shares them, and tweens started from code. A test
 * builds a small tree, steps the game's time by hand and reads positions, angles or the cues that
 * a helper component wrote down. Times are therefore exact, and the expected values follow from
 * the keys. Faults in a clip must show while the template is built, not when it plays.
 */
#include "engine/animation/animation.h"

#include <fmt/core.h>

#include "engine/animation/tween.h"
#include "engine/widgets/graphic.h"
#include "support/engine_test.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// Offers operations for clips to call and notes each call as a letter, so the string shows both
// order and number. Close destroys the object in the middle of a clip.
struct Cued : Component {
  void Describe(Schema& schema) override {
    schema.Operation("A", Bind([this] { cues += 'a'; })).Operation("B", Bind([this] { cues += 'b'; }));
    schema.Operation("Close", Bind([this] { object()->Destroy(); }));
  }
  std::string cues;
};
REGISTER_COMPONENT(Cued);

Ref<Object> WithClip(const std::string& clip) {
  return BuildFromXml("<Object name='Root'><Cued/><Object name='Icon'><CanvasGroup/></Object><Animation>\n" + clip +
                      "</Animation></Object>");
}

TEST(Clips, PlayEitherWayAtAnySpeedAndCallTheirOperationsInOrder) {
  const Ref<Object> root = WithClip(R"(<Clip name="Open">
    <Track path="Icon" property="x" keys="0: 10; 1: 40"/><Track path="Icon" property="alpha" keys="0: 0; 1: 1"/>
    <Call time="1" operation="B"/><Call time="0" operation="Cued.A"/></Clip>)");
  const Ref<Object> copy = Instantiate(root);
  copy->Get<Animation>()->Play();
  // Play sets the first keys at once, before any time has passed.
  EXPECT_EQ(copy->Child("Icon")->anchoredPosition.x, 10);
  StepSeconds(1.1);
  EXPECT_EQ(copy->Get<CanvasGroup>("Icon")->alpha, 1);

  // A negative speed starts from the end. After 0.2 seconds at -2 the clip stands at 1 - 0.4 =
  // 0.6, so x is 10 + 0.6 * 30 = 28.
  copy->Get<Animation>()->Play("Open", -2);
  StepSeconds(0.2);
  EXPECT_NEAR(copy->Child("Icon")->anchoredPosition.x, 28, 0.01);
  StepSeconds(1);
  // Calls go by their time and not by their place in the XML, so the way forward gives "ab" and
  // the way back "ba".
  EXPECT_EQ(copy->Get<Cued>()->cues, "abba");
  // The copy's tracks must move the copy's own children; the object it was made from stays put.
  EXPECT_EQ(root->Child("Icon")->anchoredPosition.x, 0);
}

TEST(Clips, ALoopCallsOncePerPassAndACallMayDestroyTheObject) {
  const Ref<Object> root = WithClip(R"(<Clip name="Loop" loop="true" length="0.5"><Call time="0" operation="A"/></Clip>
    <Clip name="End"><Call time="0.1" operation="Close"/><Call time="0.1" operation="B"/></Clip>)");
  root->Get<Animation>()->Play();
  StepSeconds(1.3);
  // Passes of 0.5 seconds begin at 0, 0.5 and 1, so 1.3 seconds hold three calls.
  EXPECT_EQ(root->Get<Cued>()->cues, "aaa");
  // Close and B fall on the same moment. Once Close has destroyed the object, the clip must cope
  // with its own owner being gone.
  root->Get<Animation>()->Play("End");
  StepSeconds(1);
  EXPECT_FALSE(root);
}

TEST(Clips, FaultsAreFoundWhenTheTemplateIsBuilt) {
  // In turn: a path to no object, an unknown property, keys whose times run backwards, and an
  // operation that no component offers.
  for (const std::string fault :
       {"<Track path='Gone' property='x' keys='0: 1'/>", "<Track property='wings' keys='0: 1'/>",
        "<Track property='x' keys='1: 0; 0: 1'/>", "<Call time='0' operation='Fly'/>"}) {
    EXPECT_THAT([&] { WithClip("<Clip>" + fault + "</Clip>"); }, ThrowsMessage<ContentError>(HasSubstr("test.xml:2")));
  }
  EXPECT_THROW(BuildFromXml("<Object><Animation defaultClip='Gone'/></Object>"), ContentError);
  // A field that is read from a choice of words, or is no number, has nothing for a clip to set.
  for (const char* property : {"Image.type", "sprite"}) {
    EXPECT_THROW(BuildFromXml(fmt::format("<Object><Image/><Animation><Clip><Track property='{}' keys='0: 1'/></Clip>"
                                          "</Animation></Object>",
                                          property)),
                 ContentError);
  }
}

// An element's address is only known to stand for it while the library is in use, by whoever keeps the element.
TEST(Clips, ALibraryReadsEachElementOnceAndOnlyWhileInUse) {
  const Element clip = Element::Parse(R"(<Clip><Track path="Ball" property="x" keys="0: 1"/></Clip>)", "test.xml");
  const Ref<Object> owner = BuildFromXml("<Object><Object name='Ball'/></Object>");
  ClipLibrary library;
  std::shared_ptr<const Clip> first, elsewhere, again;
  {
    const ClipLibrary::Use use(&library);
    first = ClipLibrary::Read(clip, *owner);
    {
      // A null library suspends the outer one, so this read makes a clip of its own. When the
      // inner scope ends the outer library is in use again and still knows its first clip.
      const ClipLibrary::Use none(nullptr);
      elsewhere = ClipLibrary::Read(clip, *owner);
    }
    again = ClipLibrary::Read(clip, *owner);
  }
  EXPECT_NE(elsewhere, first);
  EXPECT_EQ(again, first);
  EXPECT_NE(ClipLibrary::Read(clip, *owner), first);
}

TEST(Tweens, ANewMoveReplacesTheOldOneWhileAScaleRunsBeside) {
  const Ref<Object> object = Object::Create("Icon");
  Tween::MoveTo(object, {1000, 0, 0}, 5);
  Tween::ScaleTo(object, Vec3{2}, 1);
  // Takes over from the five-second move, but must leave the scaling alone, which works on another
  // property.
  Tween::MoveAlong(object, {{50, 50, 0}, {100, 0, 0}}, 1);
  StepSeconds(0.5);
  // Halfway in time is the first of the two points, at a height of 50.
  EXPECT_NEAR(object->Position().y, 50, 0.01);
  StepSeconds(1);
  // Had the first move lived on, it would still be pulling towards 1000 here.
  EXPECT_EQ(object->Position(), Vec3(100, 0, 0));
  EXPECT_EQ(object->localScale, Vec3(2));
}

TEST(Tweens, ShakesInQuickSuccessionLeaveNoTrace) {
  const Ref<Object> object = Object::Create("Number");
  for (int i = 0; i < 3; ++i) {
    Tween::ShakeRotation(object, {0, 0, 10}, 0.5f);
    StepFrames();
    // Shows that a shake is under way when the next begins. Each must return to the angle from
    // before the first, 0; one that took the tilted angle as its rest would leave the object
    // askew.
    EXPECT_NE(object->localEulerAngles.z, 0);
  }
  StepSeconds(1);
  EXPECT_EQ(object->localEulerAngles.z, 0);
}

}  // namespace
