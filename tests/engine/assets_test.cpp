#include "engine/assets/asset_pack.h"
#include "engine/assets/built_in.h"
#include "support/engine_test.h"
#include "support/small_content.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<std::string> steps;

/// Records when it is made and which creation steps it gets.
struct Herald : Component {
  Herald() { steps.push_back("made"); }
  void Describe(Schema& schema) override { schema.Field("word", word); }
  void Awake() override { steps.push_back("awake " + word); }
  void OnDestroy() override { steps.push_back("destroyed"); }

  std::string word;
};
REGISTER_COMPONENT(Herald);

constexpr char kHall[] = "Prefabs/Hall", kPorch[] = "Prefabs/Porch";

class PreparedTemplates : public testing::Test {
 protected:
  void SetUp() override {
    SmallContent::Write("Prefabs/Hall.xml", R"(<Object><Herald word="hall"/><Object name="Door"/></Object>)");
    SmallContent::Write("Prefabs/Porch.xml", R"(<Herald word="porch"/>)");
    SmallContent::Compile();
    baseline = Extra();
    steps.clear();  // The compiler checks each template by building it.
  }

  /// The objects beyond those of the bare scene, once the destroyed ones are freed.
  int Extra() {
    StepFrames();
    return Scene::Get().ObjectCount() - baseline;
  }

  int baseline = 0;
};

TEST_F(PreparedTemplates, AreBuiltAheadAndOnlyWakeWhenLoaded) {
  ASSERT_TRUE(BuiltIn::Prepare(kHall));
  EXPECT_THAT(steps, ElementsAre("made"));
  EXPECT_EQ(Extra(), 2);
  EXPECT_FALSE(Scene::Get().FindComponent<Herald>());

  const Ref<Object> hall = BuiltIn::Load<Object>(kHall);
  ASSERT_TRUE(hall);
  EXPECT_THAT(steps, ElementsAre("made", "awake hall"));
  EXPECT_TRUE(hall->ActiveInHierarchy());
  EXPECT_TRUE(hall->Child("Door"));
  EXPECT_EQ(Extra(), 2);

  // The next load builds anew, as nothing waits for it.
  steps.clear();
  ASSERT_TRUE(BuiltIn::Load<Object>(kHall));
  EXPECT_THAT(steps, ElementsAre("made", "awake hall"));
}

TEST_F(PreparedTemplates, OneWaitsAtATimeAndGoesUnwokenWhenLetGo) {
  const struct {
    const char* name;
    std::function<void()> letGo;
    std::vector<std::string> steps;
    int waiting;
  } cases[] = {
      {"another prepared", [] { EXPECT_TRUE(BuiltIn::Prepare(kPorch)); }, {"made"}, 1},
      {"discarded", [] { AssetPack::DiscardPrepared(); }, {}, 0},
      {"destroyed by someone else", [] { ::Destroy(Scene::Get().Root().Children().back()); }, {}, 0},
  };
  for (const auto& [name, letGo, stepsOfLettingGo, waiting] : cases) {
    SCOPED_TRACE(name);
    AssetPack::DiscardPrepared();
    ASSERT_TRUE(BuiltIn::Prepare(kHall));
    steps.clear();
    letGo();
    // Never woken, so never told that it goes.
    EXPECT_EQ(steps, stepsOfLettingGo);
    EXPECT_EQ(Extra(), waiting);

    steps.clear();
    const Ref<Object> hall = BuiltIn::Load<Object>(kHall);
    ASSERT_TRUE(hall);
    EXPECT_THAT(steps, ElementsAre("made", "awake hall"));
    hall->Destroy();
  }
}

TEST_F(PreparedTemplates, PrepareNothingForAnUnknownKeyOrAnotherKind) {
  EXPECT_FALSE(BuiltIn::Prepare("Prefabs/Cellar"));
  EXPECT_FALSE(BuiltIn::Prepare("Sprite/Icons/coin"));
  EXPECT_EQ(Extra(), 0);
  EXPECT_THAT(steps, IsEmpty());
}

// The clips of a small template are read once and shared, but each instance plays them on its own objects.
TEST(KeptTemplates, PlayTheirSharedClipsOnEachInstancesOwnObjects) {
  SmallContent::Write("Prefabs/Hop.xml", R"(<Object><Object name="Ball"/><Animation playAutomatically="true">
    <Clip><Track path="Ball" property="y" keys="0: 0; 1: 100"/></Clip></Animation></Object>)");
  SmallContent::Compile();
  const Ref<Object> first = BuiltIn::Load<Object>("Prefabs/Hop");
  StepSeconds(0.5);
  const Ref<Object> second = BuiltIn::Load<Object>("Prefabs/Hop");
  StepSeconds(0.25);
  EXPECT_NEAR(first->Child("Ball")->anchoredPosition.y, 75, 4);
  EXPECT_NEAR(second->Child("Ball")->anchoredPosition.y, 25, 4);
}

}  // namespace
