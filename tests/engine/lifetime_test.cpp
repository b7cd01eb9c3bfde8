/*
 * Tests how scene objects and their components live, die and are copied, through small components
 * that leave a trace of what happens to them. Probes write to one shared list of steps, which
 * tests compare with the order they expect; NewProbe empties it once creation is over. Frames go
 * by when a test calls StepFrames, so routines and the freeing of memory can be followed frame by
 * frame. The template tests build trees from XML, copy them with Instantiate and look at copy and
 * original, and the last test checks placement.
 */
#include <fmt/core.h>

#include <cmath>

#include "engine/scene/template.h"
#include "support/engine_test.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

std::vector<std::string> steps;

/// Records the steps it gets.
struct Probe : Component {
  void Describe(Schema& schema) override { schema.Field("target", target).Field("others", others).Field("n", n); }
  void Awake() override { Note("awake" + std::to_string(n)); }
  void Start() override { Note("start"); }
  void OnDestroy() override { Note("destroy"); }
  void Note(const std::string& step) { steps.push_back(object()->name + " " + step); }
  // Bound by its address in the delegate test, where a lambda could not be compared with another.
  void Count() { ++n; }

  Routine CountFrames() {
    // The wait stands in the loop's step, so the first count comes before any waiting: n is 1 as
    // soon as the routine starts and grows by one with each frame after.
    for (;; co_await NextFrame()) ++n;
  }
  Routine Outer(bool close) {
    // If the inner routine destroys the object, this wait never ends and "outer" is not noted.
    co_await Inner(close);
    Note("outer");
  }
  Routine Inner(bool close) {
    co_await Seconds(0.1f);
    // Destroying does not cut this routine short: it runs on to its end, so "inner" is still
    // noted, after the "destroy" that OnDestroy notes within this call.
    if (close) object()->Destroy();
    Note("inner");
  }
  Routine Fail() {
    // Puts the failure into a later frame, so that it is thrown while frames are stepped and not
    // out of StartRoutine.
    co_await NextFrame();
    Child("Missing");
  }

  Ref<Object> target;
  std::vector<Ref<Probe>> others;
  int n = 0;
};
REGISTER_COMPONENT(Probe);

/// Counts how often it is made into a callback.
struct CountedTurn {
  explicit CountedTurn(int& turns) : turns(&turns) {}
  // With a copy constructor declared there is no implicit move constructor, so moving one counts
  // as well. Making one from a counter does not.
  CountedTurn(const CountedTurn& other) : turns(other.turns) { ++made; }
  void operator()() const { ++*turns; }

  // Points into the Dial that described the operation, so a copied Dial needs an operation of its
  // own to turn its own counter.
  int* turns;
  static inline int made = 0;
};

/// Has a field of each kind that a copy carries over, and an operation.
struct Dial : Component {
  enum class Mode { Low, High };
  void Describe(Schema& schema) override {
    schema.Choice("mode", mode, {"low", "high"}).Copied(turns);
    // Setting from text adds brackets, which shows how a value arrived: "a" in XML becomes "[a]",
    // and a copy that went through text again would hold "[[a]]".
    schema.Field("label", label, [](void* field, std::string_view text, const FieldContext&) {
      *static_cast<std::string*>(field) = "[" + std::string(text) + "]";
    });
    schema.Operation("Turn", CountedTurn(turns));
  }

  Mode mode = Mode::Low;
  std::string label;
  int turns = 0;
};
REGISTER_COMPONENT(Dial);

/// Keeps its described field outside itself: just past its end at first, in memory taken along with its own, as if it
/// were inside; then, once given a box, in that.
struct Boxed : Component {
  // The extra int is the place that box points to at first, so a Boxed must be made with this
  // operator; as a local variable it would write past its own end.
  static void* operator new(size_t size) { return ::operator new(size + sizeof(int)); }
  static void operator delete(void* memory) { ::operator delete(memory); }
  // Describes whatever box points to at the time of the call, so the field's address can differ
  // between two objects of this class and changes with Rebox.
  void Describe(Schema& schema) override { schema.Field("boxed", *box); }
  void Rebox(int value) {
    // Assigning frees an earlier box, so the pointer has to be set again right after.
    m_Box = std::make_unique<int>(value);
    box = m_Box.get();
  }

  // Owns nothing: it points either to the int behind the object, which goes with the object's
  // memory, or to what m_Box holds.
  int* box = new (reinterpret_cast<char*>(this) + sizeof(Boxed)) int(0);
  std::unique_ptr<int> m_Box;
};
REGISTER_COMPONENT(Boxed);

/// Something that a component may also be, put before its `Component` part.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 0;
};

/// Has a described field in a base that comes before its `Component` part.
struct TaggedProbe : Tagged, Component {
  // As Tagged is the first base, tag lies at a lower address than the Component part, so its
  // distance from a Component pointer is negative.
  void Describe(Schema& schema) override { schema.Field("tag", tag).Field("target", target); }

  Ref<Object> target;
};
REGISTER_COMPONENT(TaggedProbe);

Ref<Probe> NewProbe(const std::string& name) {
  const Ref<Probe> probe = Object::Create(name)->Add<Probe>();
  // Lets the creation steps happen before the list is cleared, so that a test sees just what it
  // causes itself.
  StepFrames();
  steps.clear();
  return probe;
}

TEST(Lifetimes, AnObjectMayBeDestroyedFromInsideItsOwnCallback) {
  const Ref<Probe> probe = NewProbe("Screen");
  Event<> clicked;
  // The lambda holds a plain pointer, and uses it after the object is destroyed. This works
  // because the memory is not freed until a later frame, when the callback has returned.
  clicked += probe->Bind([self = probe.Get()] {
    self->object()->Destroy();
    self->Note("still running");
  });
  // Bound to the same probe, so it must no longer run once the first callback has destroyed that
  // probe, neither in this click nor in the next.
  clicked += probe->Bind([] { steps.push_back("skipped"); });
  clicked();
  StepFrames();
  clicked();

  EXPECT_THAT(steps, ElementsAre("Screen destroy", "Screen still running"));
  EXPECT_FALSE(probe);
  // Using a handle whose target is gone throws, and the message still names the object.
  EXPECT_THAT([&] { probe->Count(); }, ThrowsMessage<std::logic_error>(HasSubstr("Screen")));
}

// A handle that outlives its target names where the target was, however deep in the subtree that was destroyed.
TEST(Lifetimes, AHandleToADestroyedObjectNamesItsWholePath) {
  // Destroys the screen, the panel and the button in turn, each time in a new tree. All three
  // handles below are dead in every pass, but the destroyed root lies zero, one or two levels
  // above the button.
  for (int destroyed = 0; destroyed < 3; ++destroyed) {
    SCOPED_TRACE(destroyed);
    const Ref<Object> screen = Object::Create("Screen");
    const Ref<Object> panel = Object::Create("Panel", screen);
    const Ref<Object> button = Object::Create("Button", panel);
    const Ref<Probe> probe = button->Add<Probe>();
    const Ref<Object> label = Object::Create("Label", button);
    ::Destroy(std::array{screen, panel, button}[destroyed]);
    const std::pair<Ref<Living>, std::string> handles[] = {
        {button, "Screen/Panel/Button"}, {probe, "Screen/Panel/Button"}, {label, "Screen/Panel/Button/Label"}};
    for (const auto& [handle, path] : handles) {
      EXPECT_THAT([&] { handle->Path(); }, ThrowsMessage<std::logic_error>(HasSubstr("\"" + path + "\"")));
    }
    ::Destroy(screen);
    StepFrames();
  }
}

TEST(Lifetimes, DelegatesAreEqualForTheSameMethodOfTheSameTarget) {
  const Ref<Probe> one = NewProbe("One"), other = NewProbe("Other");
  Event<> event;
  event += one->Bind(&Probe::Count);
  event += other->Bind(&Probe::Count);
  // Makes a new delegate, which removes the one added before because target and method are equal.
  // The other probe's delegate has the same method but another target, and stays.
  event -= one->Bind(&Probe::Count);
  event();
  EXPECT_EQ(one->n, 0);
  EXPECT_EQ(other->n, 1);
}

TEST(Lifetimes, ARoutineStartsAtOnceAndEndsForGoodWithDeactivation) {
  const Ref<Probe> probe = NewProbe("Screen");
  const RoutineHandle routine = probe->StartRoutine(probe->CountFrames());
  EXPECT_EQ(probe->n, 1);
  // One count at the start and one for each of two frames make 3.
  StepFrames(2);
  probe->SetActive(false);
  // Activating again does not revive the routine, so two more frames leave n at 3.
  probe->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(probe->n, 3);
  EXPECT_FALSE(routine.Running());
}

TEST(Lifetimes, AnOuterRoutineGoesOnUnlessTheInnerOneClosedTheScreen) {
  const Ref<Probe> staying = NewProbe("Staying"), closing = NewProbe("Closing");
  staying->StartRoutine(staying->Outer(false));
  closing->StartRoutine(closing->Outer(true));
  // The tenth of a second is not over after two frames; the third one ends it for both probes.
  StepFrames(2);
  EXPECT_THAT(steps, ElementsAre());
  StepFrames(1);
  // The staying probe goes from inner to outer within one frame. The closing one is destroyed in
  // the middle of its inner routine, which finishes without its outer one going on.
  EXPECT_THAT(steps, ElementsAre("Staying inner", "Staying outer", "Closing destroy", "Closing inner"));
}

TEST(Lifetimes, AFailingRoutineIsReportedWithItsPathAndHurtsNoOther) {
  const Ref<Probe> probe = NewProbe("Screen");
  probe->StartRoutine(probe->Fail());
  probe->StartRoutine(probe->CountFrames());
  StepFrames(3);
  EXPECT_THAT(TakeGuardedErrors(), ElementsAre(HasSubstr("\"Screen\" has no child \"Missing\"")));
  // One count at the start and three frames give 4, though the other routine of the same probe
  // failed on the way.
  EXPECT_EQ(probe->n, 4);
}

/// Tells the order in which the memory of destroyed objects is freed.
struct Freed : Component {
  // Runs when the memory is freed, which may be frames after the object was destroyed, so
  // OnDestroy could not tell this.
  ~Freed() override { order.push_back(name); }
  std::string name;
  static inline std::vector<std::string> order;
};
REGISTER_COMPONENT(Freed);

/// A subtree of `children` objects under `top`, each with as many children of its own; each object's name joins
/// `made` as it is made, which is the order in which the subtree frees itself.
Ref<Object> NewTree(const std::string& top, int children, std::vector<std::string>& made) {
  // Adds the name right after making the object, so a parent comes before its children and a
  // child's whole subtree before the next child.
  const auto make = [&](const std::string& name, const Ref<Object>& parent) {
    const Ref<Object> object = Object::Create(name, parent);
    object->Add<Freed>()->name = name;
    made.push_back(name);
    return object;
  };
  const Ref<Object> root = make(top, nullptr);
  for (int i = 0; i < children; ++i) {
    const Ref<Object> child = make(fmt::format("{}/{}", top, i), root);
    for (int j = 0; j < children; ++j) make(fmt::format("{}/{}/{}", top, i, j), child);
  }
  return root;
}

// A room's worth of objects would take a frame's time to free, so the frames after it share that; what each frees
// comes in the order in which the subtree freed itself in one piece.
TEST(Lifetimes, ALargeSubtreeIsFreedOverFramesInItsOwnOrder) {
  std::vector<std::string> made;
  // Makes 1 + 30 + 30 * 30 = 931 objects.
  const Ref<Object> room = NewTree("Room", 30, made);
  StepFrames();
  Freed::order.clear();
  ::Destroy(room);
  StepFrames();
  EXPECT_GE(Freed::order.size(), size_t{Graveyard::kLeastAFrame});
  // Less than half, so under 466 of the 931, may go in the first frame; otherwise the work would
  // not be shared out.
  EXPECT_LT(Freed::order.size(), made.size() / 2);
  StepFrames(Graveyard::kMostFramesKept);
  EXPECT_EQ(Freed::order, made);
}

// However much is destroyed at once, none of it waits longer than a second's frames.
TEST(Lifetimes, NothingDestroyedIsKeptPastItsFrames) {
  std::vector<std::string> made;
  // Makes side * side larger than the least number freed a frame times the frames allowed. If that
  // product were 600, side would be 25 and each tree 651 objects, so freeing just the least each
  // frame would not finish in time.
  const int side = 1 + static_cast<int>(std::sqrt(Graveyard::kLeastAFrame * Graveyard::kMostFramesKept));
  // The declarations run from left to right, so the room's names come first, which is also the
  // order in which the two are destroyed.
  const Ref<Object> room = NewTree("Room", side, made), shop = NewTree("Shop", side, made);
  StepFrames();
  Freed::order.clear();
  ::Destroy(room);
  ::Destroy(shop);
  StepFrames(Graveyard::kMostFramesKept);
  EXPECT_EQ(Freed::order, made);
}

TEST(Templates, FieldsAreSetBeforeCreationStepsAndInactiveObjectsWait) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root"><Probe n="1"/><Object name="Hidden" active="false"><Probe n="2"/></Object></Object>)");
  StepFrames();
  // The 1 in "awake1" shows that the field was set before Awake ran. The hidden probe has noted
  // nothing yet.
  EXPECT_THAT(steps, ElementsAre("Root awake1", "Root start"));
  root->Child("Hidden")->SetActive(true);
  // Awake runs within SetActive, while the start step has not come yet, or it would be the last
  // one here.
  EXPECT_EQ(steps.back(), "Hidden awake2");
}

TEST(Templates, TheFirstComponentBelowIsTheFirstOfAllBelowInTheirOrder) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root"><Object name="Hidden" active="false"><Probe n="1"/></Object>
      <Object name="A"><Object name="Deep"><Probe n="2"/></Object></Object><Object name="B"><Probe n="3"/></Object>
    </Object>)");
  for (const bool includeInactive : {false, true}) {
    EXPECT_EQ(root->GetInChildren<Probe>(includeInactive), root->GetAllInChildren<Probe>(includeInactive).front());
  }
  // The probe under A is found before the one in B, although it lies a level deeper: a child's
  // whole subtree is searched before the next child. Hidden would come first, but is inactive.
  EXPECT_EQ(root->GetInChildren<Probe>()->n, 2);
  EXPECT_EQ(root->Child("B")->GetInChildren<Probe>()->n, 3);
  // Finding nothing gives an empty handle, not an exception.
  EXPECT_FALSE(root->GetInChildren<Dial>(true));
}

TEST(Templates, ReferencesIntoACopiedSubtreePointIntoTheCopy) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root"><Probe/>
      <Object name="Row"><Probe target="Icon" others="Icon, .."/><Object name="Icon"><Probe/></Object></Object>
    </Object>)");
  const Ref<Object> copy = Instantiate(root->Child("Row"), root);
  // With the original gone, a reference that still pointed into it could not pass for one into the
  // copy.
  root->Child("Row")->Destroy();
  StepFrames();

  const Ref<Probe> probe = copy->Get<Probe>();
  EXPECT_TRUE(probe->target == copy->Child("Icon"));
  EXPECT_TRUE(probe->others[0] == copy->Get<Probe>("Icon"));
  // The root lies outside the copied row, so this reference keeps its target.
  EXPECT_TRUE(probe->others[1] == root->Get<Probe>());
}

TEST(Templates, EveryReferenceOfALargeCopyPointsToItsOwnCopy) {
  constexpr int kIcons = 40;
  std::string icons;
  for (int i = 0; i < kIcons; ++i) {
    // References run both to later and to earlier icons, as the numbers wrap around: icon 0
    // targets icon 1, while icon 39 targets icon 0 and has icon 6 among its others.
    icons += fmt::format("<Object name='Icon{}'><Probe n='{}' target='../Icon{}' others='.., ../Icon{}'/></Object>", i,
                         i, (i + 1) % kIcons, (i + 7) % kIcons);
  }
  const Ref<Object> root =
      BuildFromXml("<Object name='Root'><Object name='Row'><Probe/>" + icons + "</Object></Object>");
  const Ref<Object> copy = Instantiate(root->Child("Row"), root);
  for (int i = 0; i < kIcons; ++i) {
    const Ref<Probe> probe = copy->Get<Probe>(fmt::format("Icon{}", i));
    EXPECT_TRUE(probe->target == copy->Child(fmt::format("Icon{}", (i + 1) % kIcons))) << i;
    EXPECT_TRUE(probe->others[0] == copy->Get<Probe>()) << i;
    EXPECT_TRUE(probe->others[1] == copy->Get<Probe>(fmt::format("Icon{}", (i + 7) % kIcons))) << i;
  }
}

TEST(Templates, ACopyCarriesEveryFieldOverWithoutMakingTheOperations) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root"><Object name="Row"><Dial mode="high" label="a"/><Probe n="7"/>
      <Object name="Knob"><Dial label="b"/></Object></Object>
    </Object>)");
  const Ref<Dial> original = root->Get<Dial>("Row");
  // Turns the original once, so that the copy has a count other than the default to carry over.
  FindOperation(*original->object(), "Turn")();
  // Forgets the callbacks made so far, so that what is counted next comes from Instantiate.
  CountedTurn::made = 0;

  const Ref<Object> copy = Instantiate(root->Child("Row"), root);
  EXPECT_EQ(CountedTurn::made, 0);
  const Ref<Dial> dial = copy->Get<Dial>(), knob = copy->Get<Dial>("Knob");
  EXPECT_EQ(dial->mode, Dial::Mode::High);
  EXPECT_EQ(dial->label, "[a]");
  EXPECT_EQ(dial->turns, 1);
  EXPECT_EQ(copy->Get<Probe>()->n, 7);
  EXPECT_EQ(knob->mode, Dial::Mode::Low);
  EXPECT_EQ(knob->label, "[b]");
  // The copy's own operation works on the copy.
  FindOperation(*copy, "Turn")();
  EXPECT_EQ(dial->turns, 2);
  EXPECT_EQ(original->turns, 1);
}

TEST(Templates, EveryCopyOfAClassFindsItsFieldsWhereverTheyLie) {
  // The row's components are copied first, and the item's follow what they showed of their classes.
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root"><Object name="Row"><Boxed boxed="1"/><TaggedProbe tag="100" target="Item"/>
      <Object name="Item"><Boxed boxed="2"/><TaggedProbe tag="200" target=".."/></Object>
    </Object></Object>)");
  // The item's field now lies in a box of its own while the row's still lies behind its object, so
  // the place found for one does not hold for the other. The copy must show 3, not the 2 from the
  // XML.
  root->Get<Boxed>("Row/Item")->Rebox(3);
  const Ref<Object> copy = Instantiate(root->Child("Row"), root);
  EXPECT_EQ(*copy->Get<Boxed>()->box, 1);
  EXPECT_EQ(*copy->Get<Boxed>("Item")->box, 3);
  EXPECT_EQ(copy->Get<TaggedProbe>()->tag, 100);
  EXPECT_EQ(copy->Get<TaggedProbe>("Item")->tag, 200);
  EXPECT_TRUE(copy->Get<TaggedProbe>()->target == copy->Child("Item"));
  // The item's parent is the copied row itself, so here ".." leads to the copy, unlike a reference
  // that leaves the subtree.
  EXPECT_TRUE(copy->Get<TaggedProbe>("Item")->target == copy);
}

TEST(Templates, AFaultNamesItsLineAndLeavesNothingBehind) {
  const std::pair<std::string, std::string> faults[] = {{"<Nonsense/>", "unknown component <Nonsense>"},
                                                        {"<Probe colour='red'/>", "no field \"colour\""},
                                                        {"<Probe n='many'/>", "not a whole number"},
                                                        {"<Probe target='Gone'/>", "no child \"Gone\""},
                                                        {"<Object anchor='aloft'/>", "unknown anchor"}};
  for (const auto& fault : faults) {
    EXPECT_THAT([&] { BuildFromXml("<Object name='Root'>\n" + fault.first + "</Object>"); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("test.xml:2"), HasSubstr(fault.second))));
  }
  // The root had been opened before each fault, yet no object may remain in the scene.
  EXPECT_EQ(Scene::Get().ObjectCount(), 0);
}

TEST(Placement, AnchorsFollowTheScreenAndReparentingCanKeepTheWorldPlace) {
  const Ref<Object> root = BuildFromXml(R"(
    <Object name="Root" anchor="fill">
      <Object name="Corner" anchor="topRight" pos="-50 -50"/><Object name="Turned" pos="100 0" rotation="90" scale="2"/>
    </Object>)");
  Scene::Get().SetScreenSize({3000, 1500});
  const Ref<Object> corner = root->Child("Corner");
  // Adding back the offset of 50 gives a corner at 750, 375, measured from the screen's centre.
  // The screen is thus 1500 x 750 units, with two pixels to a unit.
  EXPECT_EQ(corner->Position(), Vec3(700, 325, 0));

  corner->SetParent(root->Child("Turned"), true);
  // The new parent is turned and scaled, so the place is worked out anew and may be off by a
  // rounding error.
  EXPECT_LT(glm::distance(corner->Position(), Vec3(700, 325, 0)), 0.01f);
  EXPECT_LT(glm::distance(corner->WorldRect().Size(), Vec2(100)), 0.01f);
}

}  // namespace
