#include <malloc.h>

#include <numbers>

#include <SDL.h>

#include "engine/assets/asset_pack.h"
#include "engine/assets/built_in.h"
#include "engine/base/heap.h"
#include "engine/display.h"
#include "engine/draw/blend.h"
#include "engine/draw/canvas.h"
#include "engine/draw/packed_picture.h"
#include "engine/draw/stamp_cache.h"
#include "engine/draw/surface.h"
#include "engine/draw/texture.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"
#include "support/small_content.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr Pixel kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kBlack = 0xff000000, kPaper = 0xffffffff;

MATCHER_P(Near, expected, "") {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>(arg >> shift & 255) - static_cast<int>(expected >> shift & 255)) > 4) return false;
  }
  return true;
}

class Drawing : public testing::Test {
 protected:
  // The scene outlives the test, and a test before may have left the screen at another size.
  Drawing() { Scene::Get().SetScreenSize(Scene::kReferenceSize); }
  // A page left in the scene would be drawn by the displays of the tests after.
  ~Drawing() override {
    if (page) page->Destroy();
  }

  /// Builds the objects on a white page.
  void Build(const std::string& xml) { page = BuildFromXml("<Object anchor='fill'><Image/>" + xml + "</Object>"); }

  /// A row of `count` framed boxes, `apart` from each other from `left` on, each a pixel wider than the last, so that
  /// each needs a stamp of its own.
  void BuildBoxes(int count, int apart, int left) {
    std::string xml;
    for (int i = 0; i < count; ++i)
      xml += fmt::format("<Object name='Box{}' x='{}' size='{} 40'><Image/></Object>", i, left + i * apart, 20 + i);
    Build(xml);
    for (int i = 0; i < count; ++i) page->Get<Image>(fmt::format("Box{}", i))->sprite = Framed();
  }

  /// That the display shows what one that makes every stamp at once shows.
  void ExpectAsDrawnAtOnce() {
    Display fresh;
    fresh.Draw();
    EXPECT_TRUE(display.Pixels().pixels == fresh.Pixels().pixels);
  }

  /// Draws a frame and reads the pixel at a point of the world.
  Pixel At(float x, float y) {
    display.Draw();
    const Vec2 pixel = Scene::Get().WorldToScreen() * Vec2{x, y};
    return display.Pixels().Row(pixel.y)[static_cast<int>(pixel.x)];
  }

  /// Green inside a red frame 4 wide, in an atlas that is otherwise blue.
  static SpriteRef Framed() {
    Bitmap atlas(16, 16, kBlue);
    for (int y = 2; y < 14; ++y) std::fill_n(atlas.Row(y) + 2, 12, kRed);
    for (int y = 6; y < 10; ++y) std::fill_n(atlas.Row(y) + 6, 4, kGreen);
    return std::make_shared<Sprite>(Sprite{
        .texture = Texture::FromBitmap(atlas), .region = {Vec2{2}, Vec2{14}}, .size = Vec2{12}, .border = Vec4{4}});
  }

  Ref<Object> page;
  Display display;
};

TEST_F(Drawing, ASlicedSpriteKeepsItsBorderAndNothingBleedsIn) {
  Build("<Object name='Box' size='200 100'><Image/></Object>");
  const Ref<Image> image = page->Get<Image>("Box");
  image->sprite = Framed();
  EXPECT_EQ(At(-100, 0), kRed);
  EXPECT_EQ(At(-101, 0), kPaper);
  EXPECT_EQ(At(0, 0), kGreen);
  EXPECT_NE(At(-70, 0), kRed);

  image->type = Image::Type::Simple;
  EXPECT_EQ(At(-70, 0), kRed);
}

TEST_F(Drawing, GroupsFadeMasksClipAndObjectsTurn) {
  Build(R"(<Object x='-300'><CanvasGroup alpha='0.5'/><Object><Image color='#000000'/></Object></Object>
           <Object><RectMask/><Object size='300 20'><Image color='#ff0000'/></Object></Object>
           <Object x='300' size='200 20' rotation='45'><Image color='#0000ff'/></Object>)");
  EXPECT_THAT(At(-300, 0), Near(0xff808080));
  EXPECT_EQ(At(49, 0), kRed);
  EXPECT_EQ(At(50, 0), kPaper);
  EXPECT_THAT(At(350, 50), Near(kBlue));
  EXPECT_THAT(At(350, -50), Near(kPaper));
}

// What a group or a mask does follows its object's components from frame to frame, in whatever order they come.
TEST_F(Drawing, GroupsAndMasksTakeEffectAsTheyComeAndGo) {
  Build("<Object name='Box' size='200 100'><Object size='300 20'><Image color='#ff0000'/></Object></Object>");
  const Ref<Object> box = page->Child("Box");
  Ref<CanvasGroup> group;
  Ref<RectMask> mask;
  const struct {
    const char* step;
    std::function<void()> take;
    Pixel inside, outside;
  } steps[] = {
      {"a group", [&] { (group = box->Add<CanvasGroup>())->alpha = 0.5f; }, kPaper, 0xffff8080},
      {"a picture after the group",
       [&] {
         box->Add<Image>()->color = {0, 0, 0, 1};
       },
       0xff808080, 0xffff8080},
      {"a mask", [&] { mask = box->Add<RectMask>(); }, 0xff808080, kPaper},
      {"the group disabled", [&] { group->SetEnabled(false); }, kBlack, kPaper},
      {"the mask disabled", [&] { mask->SetEnabled(false); }, kBlack, kRed},
      {"the group enabled", [&] { group->SetEnabled(true); }, 0xff808080, 0xffff8080},
      {"the group removed", [&] { group->Destroy(); }, kBlack, kRed},
  };
  EXPECT_EQ(At(0, 0), kRed);
  for (const auto& [step, take, inside, outside] : steps) {
    take();
    EXPECT_THAT(At(-50, 30), Near(inside)) << step;
    EXPECT_THAT(At(130, 0), Near(outside)) << step;
  }
}

TEST_F(Drawing, FillsBeginAtTheirOrigin) {
  const struct {
    const char* fields;
    Vec2 filled, empty;
  } cases[] = {
      {"", {-40, 0}, {-10, 0}},
      {"fillOrigin='right'", {40, 0}, {10, 0}},
      {"fillMethod='vertical'", {0, -40}, {0, -10}},
      {"fillMethod='vertical' fillOrigin='top'", {0, 40}, {0, 10}},
      {"fillMethod='radial' fillOrigin='top'", {45, 45}, {-45, 45}},
      {"fillMethod='radial' fillOrigin='top' fillClockwise='false'", {-45, 45}, {45, 45}},
  };
  for (const auto& [fields, filled, empty] : cases) {
    Build(std::string("<Object><Image color='#000000' type='filled' fillAmount='0.25' ") + fields + "/></Object>");
    EXPECT_THAT(At(filled.x, filled.y), Near(kBlack)) << fields;
    EXPECT_THAT(At(empty.x, empty.y), Near(kPaper)) << fields;
  }
}

TEST_F(Drawing, ScalingLeavesNoDarkFringe) {
  Build("<Object name='Dot' rotation='20'><Image/></Object>");
  Bitmap dot(3, 3);
  dot.Row(1)[1] = kPaper;
  page->Get<Image>("Dot")->sprite = MakeSprite(Texture::FromBitmap(dot));
  for (int x = -60; x < 60; x += 5) EXPECT_THAT(At(x, 0), Near(kPaper));
}

TEST_F(Drawing, RedrawingOnlyWhatChangedGivesTheSamePicture) {
  Build("<Object name='Box'><Image/><Object name='Label'><Text text='1' outline='#000000'/></Object></Object>");
  const Ref<Object> box = page->Child("Box");
  box->Get<Image>()->sprite = Framed();
  const std::function<void()> changes[] = {
      [&] {
        box->anchoredPosition = {-640.3f, 340};
      },
      [&] { box->Get<Text>("Label")->text = "7"; },
      [&] { box->localEulerAngles.z = 30; },
      [&] { box->Get<Image>()->color.a = 0.5f; },
      [&] { box->localScale.x = -40; },
      [&] {
        Scene::Get().SetScreenSize({801, 603});
      },
      [&] { box->SetActive(false); },
  };
  display.Draw();
  for (const auto& change : changes) {
    change();
    EXPECT_FALSE(display.Draw().Empty());
    EXPECT_TRUE(display.Draw().Empty());
    Display fresh;
    fresh.Draw();
    EXPECT_TRUE(display.Pixels().pixels == fresh.Pixels().pixels);
  }
}

// A text keeps its layout, and what drawing needs of it, from frame to frame. Whatever changes how it looks shows at
// once, as a text given the same fields afresh shows it.
TEST_F(Drawing, ATextThatChangesIsDrawnAnew) {
  const std::function<void(Text&)> changes[] = {
      [](Text& label) { label.text = "Lumenfold 42"; },
      [](Text& label) { label.fontSize = 40; },
      [](Text& label) { label.font = Font::Title; },
      [](Text& label) {
        label.color = {0.8f, 0.1f, 0.1f, 1};
      },
      [](Text& label) {
        label.object()->sizeDelta = {120, 60};
      },
      [](Text& label) { label.wrap = true; },
      [](Text& label) { label.text = "a <color=#00ff00>b</color>"; },
      [](Text& label) { label.richText = true; },
      [](Text& label) { label.text = "a <color=#0000ff>b</color>"; },
  };
  const std::string xml = "<Object name='Label' size='400 120'><Text text='12' color='#000000'/></Object>";
  Build(xml);
  Text& shown = *page->Get<Text>("Label");
  display.Draw();
  for (size_t done = 0; done < std::size(changes); ++done) {
    const Pixels before = display.Pixels().pixels;
    changes[done](shown);
    display.Draw();
    ASSERT_FALSE(display.Pixels().pixels == before) << "change " << done;

    const Ref<Object> live = page;
    live->SetActive(false);
    Build(xml);
    for (size_t i = 0; i <= done; ++i) changes[i](*page->Get<Text>("Label"));
    Display fresh;
    fresh.Draw();
    page->Destroy();
    page = live;
    live->SetActive(true);
    ASSERT_TRUE(display.Pixels().pixels == fresh.Pixels().pixels) << "change " << done;
  }
}

// A panel that is opaque but for its corners spares drawing what lies wholly under it, and only that.
TEST_F(Drawing, WhatShowsAtARoundCornerIsWhatLiesBelowIt) {
  Build("<Object name='Panel' size='400 400'><Image/></Object>");
  Bitmap panel(40, 40, kRed);
  for (const auto& [left, top] : {std::pair{0, 0}, {32, 0}, {0, 32}, {32, 32}}) {
    for (int y = top; y < top + 8; ++y) std::fill_n(panel.Row(y) + left, 8, 0);
  }
  page->Get<Image>("Panel")->sprite = MakeSprite(Texture::FromBitmap(panel));
  // While it zooms, it is stretched: its scale changes in every frame.
  float scale = 1;
  for (const bool zooms : {false, true}) {
    // Each step brings a corner over what was the inside of the panel.
    for (const Vec2 at : {Vec2{0}, Vec2{60, -60}, Vec2{0}, Vec2{-60, 60}, Vec2{0}}) {
      const Ref<Object> panel = page->Child("Panel");
      const auto seen = [&](float x, float y) {
        if (zooms) {
          panel->localScale = Vec3{scale = scale == 1 ? 1.01f : 1};
          StepFrames();
        }
        return At(x, y);
      };
      panel->anchoredPosition = at;
      EXPECT_THAT(seen(at.x, at.y), Near(kRed));
      // The corners are 80 wide, so these lie in them, and in tiles of the screen that the panel covers as well.
      for (float x = 140; x < 200; x += 10) {
        for (float y = 140; y < 200; y += 10) {
          ASSERT_THAT(seen(at.x - x, at.y + y), Near(kPaper)) << zooms << " at " << at.x - x << ", " << at.y + y;
          ASSERT_THAT(seen(at.x + x, at.y - y), Near(kPaper)) << zooms << " at " << at.x + x << ", " << at.y - y;
        }
      }
    }
  }
}

// Under a dim that fades, what does not change is kept from frame to frame; what changes below it is drawn anew.
TEST_F(Drawing, AFadingDimShowsWhatChangesBelowIt) {
  Build(
      "<Object name='Box' size='300 200'><Image/><Object name='Label'><Text text='12'/></Object></Object>"
      "<Object name='Dim' anchor='fill'><Image color='#000000'/></Object>");
  const Ref<Object> box = page->Child("Box");
  box->Get<Image>()->sprite = Framed();
  Image& dim = *page->Get<Image>("Dim");
  for (int frame = 0; frame < 12; ++frame) {
    dim.color.a = 0.1f + 0.05f * frame;
    if (frame == 5) box->anchoredPosition = {40, -30};
    if (frame == 8) box->Get<Text>("Label")->text = "34";
    display.Draw();
    Display fresh;
    fresh.Draw();
    ASSERT_TRUE(display.Pixels().pixels == fresh.Pixels().pixels) << "frame " << frame;
  }
}

// Where a picture is clear, what lies below it stays as it is, so only its inked part is drawn, and only the tiles
// under that part are drawn anew when it changes. A turned or stretched picture mixes each pixel with its neighbours,
// so there the inked part reaches a pixel further.
TEST_F(Drawing, APictureIsDrawnOnlyWhereItIsInked) {
  Build(
      "<Object name='Mark' size='300 40'><Image/></Object>"
      "<Object name='Cover' x='-150' size='80 120'><Image color='#000000'/></Object>");
  // Ink in the right third only, its last rows faint. Two dots at the left end, under the cover, ink the whole width
  // for a reference.
  const auto sprite = [](bool dotted) {
    Bitmap bitmap(300, 40, 0);
    for (int y = 5; y < 35; ++y) std::fill_n(bitmap.Row(y) + 200, 90, y % 2 ? kRed : 0x80400000);
    for (int y = 35; y < 38; ++y) std::fill_n(bitmap.Row(y) + 200, 90, 0x40200000);
    if (dotted) bitmap.Row(0)[0] = bitmap.Row(39)[0] = kBlue;
    return MakeSprite(Texture::FromBitmap(bitmap));
  };
  const Ref<Object> mark = page->Child("Mark");
  const float inkLeft = (Scene::Get().WorldToScreen() * Vec2{50, 0}).x;
  const std::function<void()> poses[] = {
      [&] { mark->localEulerAngles.z = 0; },
      [&] { mark->localEulerAngles.z = 10; },
      [&] { mark->localScale = Vec3{1.01f}; },
  };
  for (const auto& pose : poses) {
    Pixels pictures[2];
    for (const bool dotted : {true, false}) {
      mark->Get<Image>()->sprite = sprite(dotted);
      mark->localScale = Vec3{1};
      pose();
      Display fresh;
      fresh.Draw();
      // Drawn twice, so that a stretched one is known to be zooming.
      StepFrames();
      fresh.Draw();
      pictures[dotted] = fresh.Pixels().pixels;
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
    display.Draw();
    mark->Get<Image>()->color.a = 0.5f;
    EXPECT_GT(display.Draw().left, inkLeft - 128);
    mark->Get<Image>()->color.a = 1;
  }
}

// A frame out of time makes one more stamp at most, and shows nothing until all are made; a large picture is
// decoded in one frame and scaled in another. What is finally shown is what one frame would draw.
TEST_F(Drawing, AScreenThatOpensSpreadsItsStampsOverFrames) {
  display.Draw();
  const Pixels before = display.Pixels().pixels;
  std::string xml;
  for (int i = 0; i < 3; ++i)
    xml += fmt::format("<Object name='Box{}' x='{}' size='150 90'><Image/></Object>", i, i * 200);
  Build(xml + "<Object name='Large' y='-200' size='380 120'><Image/></Object>");
  for (int i = 0; i < 3; ++i) page->Get<Image>(fmt::format("Box{}", i))->sprite = Framed();
  page->Child("Box1")->localEulerAngles.z = 10;
  Bitmap large(400, 300, kBlue);
  std::fill_n(large.Row(150), 400, kRed);
  page->Get<Image>("Large")->sprite = MakeSprite(Texture::FromBitmap(large));

  const auto longAgo = std::chrono::steady_clock::now() - std::chrono::hours(1);
  int held = 0;
  while (display.Draw(longAgo).Empty()) {
    ASSERT_TRUE(display.Pixels().pixels == before) << "frame " << held;
    ASSERT_LT(++held, 10);
  }
  // None in the first frame, then one a frame: the sliced sprite, the turned one, and the large picture decoded, then
  // scaled. Each takes its frame past its time, so the screen shows in the frame after the last.
  EXPECT_EQ(held, 6);
  ExpectAsDrawnAtOnce();
  EXPECT_TRUE(display.Draw(longAgo).Empty());
}

// However many stamps a screen needs, it shows within a few frames.
TEST_F(Drawing, AScreenOutOfTimeIsHeldBackOnlyAFewFrames) {
  display.Draw();
  BuildBoxes(30, 20, -300);
  const auto longAgo = std::chrono::steady_clock::now() - std::chrono::hours(1);
  int frames = 1;
  while (display.Draw(longAgo).Empty()) ASSERT_LT(++frames, 16);
  EXPECT_GT(frames, 1);
  ExpectAsDrawnAtOnce();
}

// Growing the heap ahead touches new memory, which is slow: a frame that is already late leaves it to a quick one.
TEST_F(Drawing, OnlyAQuickFrameGrowsTheHeapAhead) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer keeps a heap of its own";
  Heap::KeepFreedMemory();
  // The first frame drawn has enough to do.
  StepFrames();
  display.Draw();
  const auto heapBytes = [] { return mallinfo2().arena; };
  const size_t before = heapBytes();
  StepFrames();
  display.Draw(std::chrono::steady_clock::now() - std::chrono::hours(1));
  EXPECT_LT(heapBytes(), before + (512 << 10));
  StepFrames();
  display.Draw(std::chrono::steady_clock::now());
  EXPECT_GE(heapBytes(), before + (1 << 20));
}

// A frame held back draws nothing, so it goes on making stamps while it has time, but only for half as long again as a
// frame that shows: a screen whose frame began a little over the time for stamps ago shows in the next frame, where one
// made a frame would take many, and one whose frames began later than that gets one stamp a frame.
TEST_F(Drawing, AFrameHeldBackMakesStampsWhileItHasTime) {
  BuildBoxes(6, 40, -120);
  const auto framesToShow = [&](std::chrono::microseconds ago) {
    const auto showBoxes = [&](bool shown) {
      for (int i = 0; i < 6; ++i) page->Child(fmt::format("Box{}", i))->SetActive(shown);
    };
    Display fresh;
    showBoxes(false);
    fresh.Draw();
    showBoxes(true);
    int frames = 1;
    while (fresh.Draw(std::chrono::steady_clock::now() - ago).Empty() && frames < 10) ++frames;
    return frames;
  };
  // One stamp a frame takes 8: a first frame already out of time makes none, the next six one each, and the eighth
  // shows them; a frame that the machine slows is let off with one more. A frame begun 3.1 ms ago has 1.4 ms for stamps
  // once it is held, about twice what these take under the address sanitizer, so two such frames make them all even on
  // a busy machine.
  using namespace std::chrono_literals;
  EXPECT_LE(framesToShow(3100us), 3);
  EXPECT_EQ(framesToShow(7ms), 8);
}

// A frame that shows draws after its stamps, for about as long as the last one shown took: one whose screen is slow to
// draw holds back a large stamp that it could only make in its time for stamps by ending far past a held frame's time,
// and the next frame shows it.
TEST_F(Drawing, AFrameSlowToDrawHoldsBackAStampThatWouldMakeItLonger) {
  std::string xml =
      "<Object name='Known' size='256 256'><Image/></Object><Object name='Large' size='2000 2000'><Image/></Object>";
  // Dims that change in every frame, so that every frame draws them all again.
  constexpr int kDims = 90;
  for (int i = 0; i < kDims; ++i) xml += fmt::format("<Object name='Dim{}' anchor='fill'><Image/></Object>", i);
  Build(xml);
  for (const char* name : {"Known", "Large"}) page->Get<Image>(name)->sprite = Framed();
  int frame = 0;
  const auto draw = [&] {
    ++frame;
    for (int i = 0; i < kDims; ++i)
      page->Get<Image>(fmt::format("Dim{}", i))->color = Color{0, 0, 0, 0.05f + 0.01f * (frame % 2)};
    return display.Draw(std::chrono::steady_clock::now());
  };
  page->Child("Large")->SetActive(false);
  display.Draw();
  // A stamp made, so that the next, of a look never made, is expected to take about as long for each pixel.
  page->Child("Known")->sizeDelta = Vec2{600};
  while (draw().Empty()) ASSERT_LT(frame, 4);

  page->Child("Large")->SetActive(true);
  EXPECT_TRUE(draw().Empty());
  EXPECT_FALSE(draw().Empty());
  ExpectAsDrawnAtOnce();
}

// What comes in the walk before a layer that hid the whole screen in the last frame lies wholly under it while that
// layer comes again, so its stamps are not made: the screen shows at once, as a frame that makes them would be held.
// Once the cover is gone, nothing is shown until what it hid is made.
TEST_F(Drawing, WhatAScreenCoversHasItsStampsMadeOnlyOnceUncovered) {
  std::string xml;
  for (int i = 0; i < 12; ++i)
    xml += fmt::format("<Object name='Box{}' x='{}' size='{} 40'><Image/></Object>", i, -240 + i * 40, 20 + i);
  Build(xml + "<Object name='Cover' anchor='fill'><Image/></Object><Object name='Mark' size='20 20'><Image/></Object>");
  page->Get<Image>("Cover")->sprite = Framed();
  const auto showBoxes = [&](bool shown) {
    for (int i = 0; i < 12; ++i) {
      page->Get<Image>(fmt::format("Box{}", i))->sprite = Framed();
      page->Child(fmt::format("Box{}", i))->SetActive(shown);
    }
  };
  showBoxes(false);
  display.Draw();
  showBoxes(true);
  const auto longAgo = std::chrono::steady_clock::now() - std::chrono::hours(1);
  // The mark over the cover changes, so a frame that is shown changes the screen; the cover's tint changes too, and it
  // hides all the same.
  for (const Color color : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}}) {
    page->Get<Image>("Mark")->color = color;
    page->Get<Image>("Cover")->color = Color{1, 1, color.b, 1};
    ASSERT_FALSE(display.Draw(longAgo).Empty());
  }
  ExpectAsDrawnAtOnce();

  const Pixels covered = display.Pixels().pixels;
  page->Child("Cover")->SetActive(false);
  int held = 0;
  while (display.Draw(longAgo).Empty()) {
    ASSERT_TRUE(display.Pixels().pixels == covered) << "frame " << held;
    ASSERT_LT(++held, 16);
  }
  EXPECT_GT(held, 1);
  ExpectAsDrawnAtOnce();

  // Frames with time to spare make what is covered, in case the cover goes.
  page->Child("Cover")->SetActive(true);
  for (const Color color : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}}) {
    page->Get<Image>("Mark")->color = color;
    ASSERT_FALSE(display.Draw(std::chrono::steady_clock::now()).Empty());
    for (int i = 0; i < 12; ++i) page->Child(fmt::format("Box{}", i))->sizeDelta.y = 50;
  }
  page->Child("Cover")->SetActive(false);
  EXPECT_FALSE(display.Draw(longAgo).Empty());
  ExpectAsDrawnAtOnce();
}

// Once the walk has gone past the place of a cover that does not come again, what it meets is made as ever: the frame
// is held for what was left out below, and makes what is above.
TEST_F(Drawing, WhatLiesAboveWhereACoverWasIsMadeAsEver) {
  Build(
      "<Object name='Below' x='-200' size='60 40'><Image/></Object><Object name='Cover' anchor='fill'><Image/></Object>"
      "<Object name='Mark' size='20 20'><Image/></Object><Object name='Above' x='200' size='70 40'><Image/></Object>");
  page->Get<Image>("Cover")->color = Color{0.5f, 0.5f, 0.5f, 1};
  for (const char* name : {"Below", "Above"}) {
    page->Get<Image>(name)->sprite = Framed();
    page->Child(name)->SetActive(false);
  }
  display.Draw();
  const auto longAgo = std::chrono::steady_clock::now() - std::chrono::hours(1);
  // Out of time: held, and each next frame makes one stamp and is held too, until none is left.
  page->Child("Above")->SetActive(true);
  ASSERT_TRUE(display.Draw(longAgo).Empty());
  // That one is the stamp above, as the one below is left out while the cover may still come, until the mark that lay
  // right above it comes instead; the next frame makes the one below.
  page->Child("Below")->SetActive(true);
  page->Child("Cover")->SetActive(false);
  ASSERT_TRUE(display.Draw(longAgo).Empty());
  ASSERT_TRUE(display.Draw(longAgo).Empty());
  EXPECT_FALSE(display.Draw(longAgo).Empty());
  ExpectAsDrawnAtOnce();
}

// A large picture under a cover is decoded by a frame with time to spare, though not scaled, so that once the cover
// goes, only its scaling is left: the frame that finds the cover gone is held, and the next scales it.
TEST_F(Drawing, ALargePictureUnderACoverIsDecodedWithTimeToSpare) {
  if (kSanitized) GTEST_SKIP() << "under the sanitizer, decoding takes longer than a frame has to spare";
  Build(
      "<Object name='Large' x='200' size='300 200'><Image/></Object><Object name='Cover' anchor='fill'><Image/></Object>"
      "<Object name='Mark' size='20 20'><Image/></Object>");
  page->Get<Image>("Large")->sprite = MakeSprite(Texture::FromBitmap(Bitmap(260, 260, kRed)));
  page->Get<Image>("Cover")->sprite = Framed();
  for (const char* name : {"Large", "Cover"}) page->Child(name)->SetActive(false);
  display.Draw();
  const auto now = [] { return std::chrono::steady_clock::now(); };
  // No large picture was decoded or scaled yet, so nothing foretells that either takes long: as long as a frame has
  // time to spare, the picture is decoded, and once the cover goes, its scaling is the first work of a frame.
  page->Child("Cover")->SetActive(true);
  ASSERT_FALSE(display.Draw(now()).Empty());
  page->Child("Large")->SetActive(true);
  // Frames that change little, so that each has time to spare. A busy machine may take a frame's time away, so there
  // are several: one with time for it is enough, and the picture then stays decoded.
  const Color marks[] = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
  for (int frame = 0; frame < 30; ++frame) {
    page->Get<Image>("Mark")->color = marks[frame % 3];
    ASSERT_FALSE(display.Draw(now()).Empty());
  }

  page->Child("Cover")->SetActive(false);
  const auto longAgo = now() - std::chrono::hours(1);
  int held = 0;
  while (display.Draw(longAgo).Empty()) ASSERT_LT(++held, 10);
  EXPECT_EQ(held, 2);
  ExpectAsDrawnAtOnce();
}

// A large picture scaled to another size is scaled a band of rows at a time while a frame has time, and the rows done
// are kept for the next: one that takes several held frames' time is spread over as many, where it would otherwise
// take one frame whole. What shows is what one frame draws.
TEST_F(Drawing, ALargePictureIsScaledInBandsOverTheFramesHeld) {
  display.Draw();
  // Some 5 M pixels scaled, which takes far longer than a held frame has even on a fast machine.
  Build("<Object name='Large' size='2700 1800'><Image/></Object>");
  Bitmap large(3600, 2400, kBlue);
  for (int y = 0; y < large.height; y += 100) std::fill_n(large.Row(y), large.width, kRed);
  page->Get<Image>("Large")->sprite = MakeSprite(Texture::FromBitmap(large));
  int frames = 1;
  while (display.Draw(std::chrono::steady_clock::now()).Empty()) ASSERT_LT(++frames, 16);
  // A frame decodes it, and one more would scale it whole and then show it.
  EXPECT_GT(frames, 3);
  ExpectAsDrawnAtOnce();
}

// A frame after held ones must get on with a large picture's scaling even when it is out of time already, as when its
// logic opened another screen; but only for a slice of a frame. Done whole, it took such a frame longer than any other.
TEST_F(Drawing, AFrameLateAfterHeldOnesScalesOnlyASliceOfALargePicture) {
  display.Draw();
  // Some 10 M pixels scaled: many slices even on a fast machine.
  Build("<Object name='Large' size='4000 2600'><Image/></Object>");
  page->Get<Image>("Large")->sprite = MakeSprite(Texture::FromBitmap(Bitmap(1800, 1200, kBlue)));
  const auto longAgo = std::chrono::steady_clock::now() - std::chrono::hours(1);
  // The first frame out of time makes nothing, the next decodes the picture, and the next begins to scale it.
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(display.Draw(longAgo).Empty());
  // So the frame after, out of time too, still has scaling to do, and is held as well.
  EXPECT_TRUE(display.Draw(longAgo).Empty());
  int frames = 0;
  while (display.Draw(std::chrono::steady_clock::now()).Empty()) ASSERT_LT(++frames, 40);
  ExpectAsDrawnAtOnce();
}

// A frame that follows held ones draws a screen new to the canvas, so it makes stamps only for a little while: past
// that it is held too, and the next frame shows what it made, where one that began sooner would show them itself.
TEST_F(Drawing, AFrameAfterAHeldOneThatMakesStampsLateIsHeldToo) {
  BuildBoxes(1, 60, -30);
  const auto framesToShow = [&](std::chrono::microseconds ago) {
    Display fresh;
    page->Child("Box0")->SetActive(false);
    fresh.Draw();
    page->Child("Box0")->SetActive(true);
    // Out of time, so the first frame makes none and is held.
    const auto longAgo = std::chrono::steady_clock::now() - std::chrono::hours(1);
    if (!fresh.Draw(longAgo).Empty()) return 1;
    int frames = 2;
    while (fresh.Draw(std::chrono::steady_clock::now() - ago).Empty() && frames < 12) ++frames;
    return frames;
  };
  // A frame begun 3 ms ago has no time left for stamps after a held one, so it is held whatever the machine's pace. One
  // begun just now has almost 2 ms for a stamp that takes far less; a busy machine may take that time away, so a few
  // are tried, and one that shows is enough.
  using namespace std::chrono_literals;
  int fewest = 12;
  for (int tried = 0; tried < 3; ++tried) {
    EXPECT_GE(framesToShow(3ms), 3);
    fewest = std::min(fewest, framesToShow(0ms));
  }
  EXPECT_EQ(fewest, 2);
}

// A large picture decoded by a frame that had no time to scale it keeps the one buffer until it is scaled: another that
// comes first in the next frame waits, instead of taking its place and having it decoded again.
TEST_F(Drawing, NoOtherLargePictureIsDecodedBeforeTheOneDecodedIsScaled) {
  display.Draw();
  Build(
      "<Object name='Later' x='-200' size='300 200'><Image/></Object>"
      "<Object name='First' x='200' size='300 200'><Image/></Object>");
  Bitmap large(400, 300, kBlue);
  page->Get<Image>("First")->sprite = MakeSprite(Texture::FromBitmap(large));
  std::fill_n(large.Row(150), 400, kRed);
  page->Get<Image>("Later")->sprite = MakeSprite(Texture::FromBitmap(large));
  page->Get<Image>("Later")->color.a = 0;

  const auto longAgo = std::chrono::steady_clock::now() - std::chrono::hours(1);
  // None in the first frame, then the first picture decoded.
  ASSERT_TRUE(display.Draw(longAgo).Empty());
  ASSERT_TRUE(display.Draw(longAgo).Empty());
  page->Get<Image>("Later")->color.a = 1;
  // The first scaled, then the later decoded and scaled.
  int frames = 0;
  while (display.Draw(longAgo).Empty()) ASSERT_LT(++frames, 10);
  EXPECT_EQ(frames, 3);
  ExpectAsDrawnAtOnce();
}

// Stamps of what zooms, each small, as those of a dialog that pops up reaching its next fixed scale, add up: once
// they have taken long, a frame that would then draw a screen slow to draw past a held frame's time is held instead,
// and the next shows it.
TEST_F(Drawing, ManySmallStampsOfWhatZoomsHoldBackAFrameSlowToDraw) {
  constexpr int kBoxes = 40, kDims = 90;
  std::string boxes, dims;
  for (int i = 0; i < kBoxes; ++i) {
    boxes += fmt::format("<Object name='Box{}' x='{}' y='{}' size='{} 300'><Image/></Object>", i, i % 8 * 100 - 400,
                         i / 8 * 100 - 200, 400 + i);
  }
  for (int i = 0; i < kDims; ++i) dims += fmt::format("<Object name='Dim{}' anchor='fill'><Image/></Object>", i);
  Build("<Object name='Zoom' anchor='fill'>" + boxes + "</Object>" + dims);
  for (int i = 0; i < kBoxes; ++i) page->Child("Zoom")->Get<Image>(fmt::format("Box{}", i))->sprite = Framed();
  int frame = 0;
  const auto draw = [&](float scale) {
    ++frame;
    page->Child("Zoom")->localScale = Vec3{scale};
    for (int i = 0; i < kDims; ++i)
      page->Get<Image>(fmt::format("Dim{}", i))->color = Color{0, 0, 0, 0.02f + 0.01f * (frame % 2)};
    StepFrames();
    return display.Draw(std::chrono::steady_clock::now());
  };
  display.Draw();
  // Zooming within the scale the stamps were made at, which needs none anew, for frames as slow to draw as these.
  for (const float scale : {0.99f, 0.98f, 0.97f}) ASSERT_FALSE(draw(scale).Empty());
  // Half that scale: each box needs a stamp of its own.
  EXPECT_TRUE(draw(0.6f).Empty());
  int frames = 1;
  while (draw(0.6f - 0.01f * frames).Empty()) ASSERT_LT(++frames, 16);
}

// A picture made anew at another size is expected to take as long for each pixel as the last time, so a frame that
// would stall making it is held back instead, and a later one shows it.
TEST_F(Drawing, AStampExpectedToTakeLongerThanTheFrameHasHoldsItBack) {
  display.Draw();
  Build("<Object name='Box' size='256 256'><Image/></Object>");
  page->Get<Image>("Box")->sprite = MakeSprite(Texture::FromBitmap(Bitmap(256, 256, kBlue)));
  ASSERT_FALSE(display.Draw(std::chrono::steady_clock::now()).Empty());
  // About 60 times the pixels.
  page->Child("Box")->sizeDelta = Vec2{2000};
  int frames = 1;
  while (display.Draw(std::chrono::steady_clock::now()).Empty()) ASSERT_LT(++frames, 4);
  EXPECT_GT(frames, 1);
}

// A picture whose scale changes from frame to frame is stretched, as it zooms, however the tree around it changes
// between frames: objects added before it or taken away, or it moved among them. One that no longer changes is drawn
// at its size again, as a display that has only just begun draws it.
TEST_F(Drawing, APictureZoomsWhileTheTreeAroundItChanges) {
  std::string dots;
  for (int i = 0; i < 40; ++i)
    dots += fmt::format("<Object name='Dot{}' x='{}' y='-300' size='10 10'><Image color='#000000'/></Object>", i,
                        i * 15 - 300);
  Build(dots + "<Object name='Box' size='300 160'><Image/></Object>");
  const Ref<Object> box = page->Child("Box");
  box->Get<Image>()->sprite = Framed();
  const auto setDots = [&](bool active) {
    for (int i = 0; i < 40; ++i) page->Child(fmt::format("Dot{}", i))->SetActive(active);
  };
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"none", [] {}},
      {"one added before it", [&] { Object::Create("Added", page)->Add<Image>()->object()->SetSiblingIndex(0); }},
      {"many taken away before it", [&] { setDots(false); }},
      {"many put back", [&] { setDots(true); }},
      {"it moved to the front", [&] { box->SetSiblingIndex(0); }},
  };
  display.Draw();
  for (const auto& [change, make] : changes) {
    make();
    box->localScale = Vec3{box->localScale.x == 1.01f ? 1.02f : 1.01f};
    StepFrames();
    display.Draw();
    Display fresh;
    fresh.Draw();
    EXPECT_FALSE(display.Pixels().pixels == fresh.Pixels().pixels) << change;
  }
  StepFrames();
  display.Draw();
  ExpectAsDrawnAtOnce();
}

// A zooming picture is stretched from its stamps of a few fixed scales. In the frame in which it reaches one of them
// exactly, as a dialog that pops up reaches its own size, each pixel of the stamp lies on one of the screen's, and it
// is copied as a picture at rest is, to the same pixels.
TEST_F(Drawing, AZoomingPictureThatReachesAFixedScaleIsCopiedNotStretched) {
  Build("<Object name='Box' size='300 160'><Image/></Object>");
  const Ref<Object> box = page->Child("Box");
  box->Get<Image>()->sprite = Framed();
  const auto stretched = [&] {
    return std::ranges::count_if(display.Layers(), [](const Layer& layer) { return layer.stamp && layer.filtered; });
  };
  for (const float scale : {1.1f, 1.05f}) {
    box->localScale = Vec3{scale};
    StepFrames();
    display.Draw();
  }
  EXPECT_EQ(stretched(), 1);
  box->localScale = Vec3{1};
  StepFrames();
  display.Draw();
  EXPECT_EQ(stretched(), 0);
  ExpectAsDrawnAtOnce();
}

// While a picture zooms out, the frames that have time to spare make its stamp of the next smaller fixed scale, so
// that the frame which reaches that scale has nothing to make, and is shown though it is out of time.
TEST_F(Drawing, AShrinkingPictureHasItsNextStampMadeAhead) {
  Build("<Object name='Box' size='300 160'><Image/></Object>");
  page->Get<Image>("Box")->sprite = Framed();
  const Ref<Object> box = page->Child("Box");
  box->localScale = Vec3{0.8f};
  StepFrames();
  display.Draw();
  // Stamps are made at the scales 1 and 1/2 of the screen's until 1.25 and 0.625 of it.
  for (float scale = 0.79f; scale > 0.65f; scale -= 0.01f) {
    box->localScale = Vec3{scale};
    StepFrames();
    display.Draw(std::chrono::steady_clock::now());
  }
  box->localScale = Vec3{0.6f};
  StepFrames();
  const auto longAgo = std::chrono::steady_clock::now() - std::chrono::hours(1);
  EXPECT_FALSE(display.Draw(longAgo).Empty());
}

// While pictures zoom out, the frames that draw them have little time to spare, so each makes only a few of their
// next stamps ahead: several pictures have theirs ready only after some frames.
TEST_F(Drawing, ShrinkingPicturesHaveTheirNextStampsMadeAheadOverSeveralFrames) {
  std::string xml;
  for (int i = 0; i < 6; ++i) {
    xml += fmt::format("<Object name='Box{}' x='{}' y='{}' size='{} 100'><Image/></Object>", i, i % 3 * 300 - 300,
                       i / 3 * 200 - 100, 200 + i * 10);
  }
  Build(xml);
  const auto scaleAll = [&](float scale) {
    for (int i = 0; i < 6; ++i) page->Child(fmt::format("Box{}", i))->localScale = Vec3{scale};
    StepFrames();
  };
  for (int i = 0; i < 6; ++i) page->Get<Image>(fmt::format("Box{}", i))->sprite = Framed();
  // Whether the frame that reaches the smaller scale is shown at once, after some frames that had time to spare.
  const auto shownAtOnce = [&](int framesAhead) {
    Display fresh;
    scaleAll(0.8f);
    fresh.Draw();
    for (int frame = 1; frame <= framesAhead; ++frame) {
      scaleAll(0.8f - 0.01f * frame);
      fresh.Draw(std::chrono::steady_clock::now());
    }
    scaleAll(0.6f);
    return !fresh.Draw(std::chrono::steady_clock::now() - std::chrono::hours(1)).Empty();
  };
  EXPECT_FALSE(shownAtOnce(4));
  EXPECT_TRUE(shownAtOnce(14));
}

// A screen built ahead has its stamps made by the frames that have time to spare while the screen before it is shown,
// a large picture decoded in one and scaled in the next, so that the screen shows in the frame that opens it, although
// that one has no time for stamps. A frame with none to spare makes none ahead, and shows what it showed.
TEST_F(Drawing, AScreenBuiltAheadHasItsStampsWhenItOpens) {
  std::string coins;
  for (int i = 0; i < 12; ++i)
    coins += fmt::format("<Image name='Coin{}' x='{}' size='{}' sprite='Sprite/Icons/coin'/>", i, i * 60 - 360, 30 + i);
  SmallContent::Write("Sprite/Icons/field.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="400"
      viewBox="0 0 500 400"><rect width="500" height="400" fill="#00ff00"/><circle cx="250" cy="200" r="150"/></svg>)");
  const std::string field = "<Image name='Field' y='-150' size='380 300' sprite='Sprite/Icons/field'/>";
  SmallContent::Write("Prefabs/Next.xml", "<Object anchor='fill'>" + coins + field + "</Object>");
  SmallContent::Compile();
  const auto longAgo = std::chrono::steady_clock::now() - std::chrono::hours(1);
  for (const bool spareTime : {true, false}) {
    SCOPED_TRACE(spareTime ? "with time to spare" : "without");
    Display display;
    display.Draw();
    const Pixels before = display.Pixels().pixels;
    ASSERT_TRUE(BuiltIn::Prepare("Prefabs/Next"));
    for (int frame = 0; frame < 5; ++frame) display.Draw(spareTime ? std::chrono::steady_clock::now() : longAgo);
    EXPECT_TRUE(display.Pixels().pixels == before);

    const Ref<Object> next = BuiltIn::Load<Object>("Prefabs/Next");
    ASSERT_TRUE(next);
    EXPECT_EQ(display.Draw(longAgo).Empty(), !spareTime);
    next->Destroy();
    StepFrames();
  }
}

TEST_F(Drawing, ABrokenPictureIsReportedOnceByName) {
  Build("<Object name='Box'><Image/></Object>");
  page->Get<Image>("Box")->sprite = MakeSprite(Texture::FromBytes(EncodePng(Bitmap(9, 9)).substr(0, 40), "torn.png"));
  EXPECT_EQ(At(0, 0), kPaper);
  page->Child("Box")->sizeDelta = Vec2{50};
  EXPECT_EQ(At(0, 0), kPaper);
  EXPECT_THAT(TakeGuardedErrors(), testing::ElementsAre(testing::HasSubstr("torn.png")));
}

TEST(Pictures, APackedOneComesBackExactlyOrNotAtAll) {
  Bitmap picture(7, 5);
  for (Pixel value = 1; Pixel & pixel : picture.pixels) pixel = value *= 0x9e3779b1;
  const std::string packed = PackedPicture::Encode(picture);
  EXPECT_EQ(Texture::FromBytes(packed)->Decode().pixels, picture.pixels);

  const auto withHeight = [&](char rows) { return std::string(packed).replace(11, 1, 1, rows); };
  const std::string huge = std::string(packed).replace(4, 8, 8, '\xff');
  for (const std::string& bad :
       {packed.substr(0, 6), packed.substr(0, packed.size() - 1), withHeight(0), withHeight(4), withHeight(6), huge}) {
    EXPECT_THROW(Texture::FromBytes(bad)->Decode(), std::runtime_error);
  }
}

TEST(Pictures, FromOutsideAreChecked) {
  const TextureRef photo = Texture::FromBitmap(Bitmap(40, 20, kRed));
  const TextureRef thumbnail = Texture::TryDecode(photo->SquareThumbnail(10)->EncodeJpeg());
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->Width(), 10);
  EXPECT_THAT(thumbnail->Decode().Row(9)[9], Near(kRed));

  const std::string png = photo->EncodePng();
  const std::string hugePng = std::string(png).replace(16, 8, "\x7f\xff\xff\xff\x7f\xff\xff\xff");
  const std::string hugeJpeg("\xff\xd8\xff\xc0\x00\x11\x08\xff\xff\xff\xff", 11);
  for (const std::string& bad : {std::string(), std::string("<svg/>"), png.substr(0, png.size() / 2),
                                 std::string("\xff\xd8\xff"), EncodePng(Bitmap(20000, 1)), hugePng, hugeJpeg}) {
    EXPECT_FALSE(Texture::TryDecode(bad));
  }
  EXPECT_FALSE(Texture::TryDecodeFile(TestFolder()));
}

// A surface's colours are straight; each channel is taken times its alpha, rounded to the nearest.
TEST(Pictures, FromASurfaceHaveEachChannelTimesAlphaRounded) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(surface);
  for (Pixel alpha = 0; alpha < 256; ++alpha) {
    auto* row = reinterpret_cast<Pixel*>(static_cast<char*>(surface->pixels) + alpha * surface->pitch);
    for (Pixel value = 0; value < 256; ++value) row[value] = alpha << 24 | value << 16 | (255 - value) << 8 | value / 2;
  }
  const Bitmap bitmap = ToBitmap(std::move(surface));
  for (Pixel alpha = 0; alpha < 256; ++alpha) {
    for (Pixel value = 0; value < 256; ++value) {
      const auto times = [&](Pixel channel) { return (channel * alpha + 127) / 255; };
      const Pixel expected = alpha << 24 | times(value) << 16 | times(255 - value) << 8 | times(value / 2);
      ASSERT_EQ(bitmap.Row(alpha)[value], expected) << "alpha " << alpha << ", value " << value;
    }
  }
}

TEST(Pictures, AreDecodedOnlyAsWhatTheirHeaderSays) {
  // Behind the header of a JPEG of 4112 x 4112 pixels lies a picture of another kind and size, which the image
  // library would find and decode.
  const std::string jpegHeader = "\xff\xd8\xff\xc0\x11\x11\x08\x10\x10\x10\x10";
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4"/></svg>)";
  EXPECT_FALSE(Texture::TryDecode(jpegHeader + svg));
  EXPECT_THROW(Texture::FromBytes(jpegHeader + svg)->Decode(), std::runtime_error);
}

// A new stamp knows, of each row, its longest run of opaque pixels, the first when two are as long, and the box around
// its ink; faint pixels are ink but hide nothing.
TEST(Stamps, KnowWhereTheyHideWhatIsBelowAndWhereTheyAreInked) {
  constexpr Pixel kFaint = 0x40200000, o = kRed, f = kFaint, _ = 0;
  const std::vector<std::vector<Pixel>> rows = {
      {_, _, _, _, _, _, _, _, _},  // clear
      {_, f, _, _, _, _, _, _, _},  // faint only
      {o, o, _, o, o, o, _, o, _},  // the longer run later
      {o, o, f, o, o, _, _, _, o},  // two as long: the first
      {_, _, _, _, _, _, _, o, o},  // a run to the end
      {o, o, o, o, o, o, o, o, o},  // opaque across
      {_, _, _, _, _, _, _, _, _},
  };
  const std::vector<std::pair<uint16_t, uint16_t>> runs = {{0, 0}, {0, 0}, {3, 6}, {0, 2}, {7, 9}, {0, 9}, {0, 0}};
  Bitmap bitmap(9, static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) std::ranges::copy(rows[y], bitmap.Row(y));

  StampCache cache;
  const Stamp& stamp = cache.Get(1, [&] { return bitmap; });
  EXPECT_FALSE(stamp.opaque);
  EXPECT_EQ(stamp.solid, runs);
  EXPECT_EQ(stamp.inked, (PixelRect{0, 1, 9, 6}));
  const Stamp& whole = cache.Get(2, [] { return Bitmap(5, 3, kRed); });
  EXPECT_TRUE(whole.opaque);
  EXPECT_EQ(whole.inked, (PixelRect{0, 0, 5, 3}));
  EXPECT_EQ(cache.Get(3, [] { return Bitmap(5, 3); }).inked, PixelRect{});
}

// Upright pictures are sampled in two steps, across and then down, to share the rows mixed across. That must give
// exactly what one sampling gives, at the edges and outside the picture too.
TEST(Sampling, AcrossThenDownGivesWhatOneSamplingGives) {
  Bitmap picture(23, 17);
  for (Pixel value = 1; Pixel & pixel : picture.pixels) pixel = value *= 0x9e3779b1;
  constexpr int kCount = 40;
  const struct {
    Vec2 start;
    Vec2 step;
    int first;
  } cases[] = {{{-3.3f, -2.6f}, {0.89f, 0.7f}, 0},
               {{-0.5f, 16.2f}, {0.56f, -0.45f}, 3},
               {{20.1f, 3.7f}, {1.78f, 1.1f}, 0},
               {{24.4f, 0.4f}, {-0.8f, 0.3f}, 5}};
  for (const auto& [start, step, first] : cases) {
    for (int line = 0; line < 50; ++line) {
      const Vec2 rowStart{start.x, start.y + step.y * line};
      // Put over nothing, the samples come out as they are.
      Pixel expected[kCount], above[kCount], below[kCount], sampled[kCount] = {};
      SampleRow(expected, kCount, picture, rowStart, {step.x, 0}, first);
      const uint32_t y = ToFixed(rowStart.y - 0.5f), upper = y & 0xffff0000;
      SampleAcross(above, kCount, picture, upper, rowStart.x, step.x, first);
      SampleAcross(below, kCount, picture, upper + 0x10000, rowStart.x, step.x, first);
      BlendDown(sampled, above, below, kCount, y >> 8);
      ASSERT_TRUE(std::equal(sampled, sampled + kCount, expected)) << "at " << rowStart.x << ", " << rowStart.y;
    }
  }
}

// The canvas mixes a stretched picture's rows once for several rows of the screen, and skips the rows and columns that
// cannot reach it. Where its edges fall inside tiles, at any fraction of a pixel, it must still draw what one sampling
// of each pixel over the background gives. The canvas steps from the corner of each of its tiles of 128 x 32, so
// the samples here do too, to fall at the same fractions.
TEST(Sampling, AStretchedPictureOnTheCanvasIsWhatOneSamplingGives) {
  constexpr int kWidth = 300, kHeight = 100, kTileWidth = 128, kTileHeight = 32;
  Stamp stamp{.bitmap = Bitmap(37, 97), .opaque = true};
  for (Pixel value = 7; Pixel & pixel : stamp.bitmap.pixels) {
    value *= 0x9e3779b1;
    pixel = value | 0xff000000;
  }
  const struct {
    Vec2 scale;
    Vec2 origin;
    Pixel tint;
  } cases[] = {{{0.7f, 0.7f}, {-11.3f, -5.6f}, kUntinted},
               {{1.3f, 1.45f}, {-0.5f, -17.25f}, 0xffc080ff},
               {{0.56f, 1.6f}, {-131.9f, 0.3f}, 0xa0a0a0a0},
               // Shrunk to less than half, a group's pixels lie too far apart to be loaded at once.
               {{2.3f, 0.45f}, {-40.2f, -2.7f}, kUntinted},
               // A tile's rows of the screen mix more rows of the stamp than it holds at once.
               {{0.9f, 2.6f}, {-20.6f, -11.1f}, 0xfff0e0d0},
               // Upside down, the rows of the stamp go up the screen.
               {{0.8f, -0.9f}, {-7.7f, 91.4f}, kUntinted}};
  for (const auto& [scale, origin, tint] : cases) {
    const Affine toStamp{{scale.x, 0}, {0, scale.y}, origin};
    const Layer layer{&stamp, tint, {0, 0, kWidth, kHeight}, toStamp, true};
    Canvas canvas;
    canvas.Show({layer}, kWidth, kHeight);
    Bitmap expected(kWidth, kHeight, canvas.Pixels().Row(0)[0]);
    for (int top = 0; top < kHeight; top += kTileHeight) {
      for (int left = 0; left < kWidth; left += kTileWidth) {
        const Vec2 start = toStamp * (Vec2{left, top} + 0.5f);
        const int width = std::min(kTileWidth, kWidth - left);
        for (int y = top; y < std::min(top + kTileHeight, kHeight); ++y) {
          Pixel samples[kTileWidth];
          SampleRow(samples, width, stamp.bitmap, start + toStamp.yAxis * static_cast<float>(y - top), toStamp.xAxis);
          BlendRow(expected.Row(y) + left, samples, width, tint);
        }
      }
    }
    for (int y = 0; y < kHeight; ++y) {
      ASSERT_TRUE(std::equal(expected.Row(y), expected.Row(y) + kWidth, canvas.Pixels().Row(y)))
          << "row " << y << " at " << scale.x << " x " << scale.y;
    }
  }
}

/// That the canvas shows each layer, from the lowest, as its own sampling over `below`, tile by tile.
void ExpectEachSampled(const Canvas& canvas, const Bitmap& below, const std::vector<Layer>& layers) {
  constexpr int kTileWidth = Canvas::kTileWidth, kTileHeight = Canvas::kTileHeight;
  Bitmap expected = below;
  for (int top = 0; top < below.height; top += kTileHeight) {
    for (int left = 0; left < below.width; left += kTileWidth) {
      for (const Layer& layer : layers) {
        const PixelRect area = layer.bounds.Intersection({left, top, left + kTileWidth, top + kTileHeight});
        if (area.Width() <= 0 || area.Height() <= 0) continue;
        const Vec2 start = layer.toStamp * (Vec2{area.left, area.top} + 0.5f);
        for (int y = area.top; y < area.bottom; ++y) {
          Pixel samples[kTileWidth];
          SampleRow(samples, area.Width(), layer.stamp->bitmap,
                    start + layer.toStamp.yAxis * static_cast<float>(y - area.top), layer.toStamp.xAxis);
          BlendRow(expected.Row(y) + area.left, samples, area.Width(), layer.tint);
        }
      }
    }
  }
  for (int y = 0; y < below.height; ++y) {
    ASSERT_TRUE(std::equal(expected.Row(y), expected.Row(y) + below.width, canvas.Pixels().Row(y))) << "row " << y;
  }
}

// Copies of a picture stretched alike, as the cells of a column of cards zooming together, have their rows mixed across
// once for all of them. Each copy must still draw what its own sampling gives, over what lies below it, whether it
// shares the columns and the picture with others or only one of the two.
TEST(Sampling, CopiesOfAStretchedPictureAreEachWhatTheirOwnSamplingGives) {
  constexpr int kWidth = 300, kHeight = 130;
  const auto picture = [](uint32_t seed, int width = 41, int height = 23) {
    Stamp stamp{.bitmap = Bitmap(width, height), .key = seed};
    for (Pixel value = seed; Pixel & pixel : stamp.bitmap.pixels) {
      value *= 0x9e3779b1;
      // Premultiplied, and mostly see-through, so that what lies below every copy shows.
      const Pixel alpha = value >> 24 | 0x80;
      pixel = alpha << 24 | (value >> 16 & 255) * alpha / 255 << 16 | (value >> 8 & 255) * alpha / 255 << 8 |
              (value & 255) * alpha / 255;
    }
    return stamp;
  };
  // Two copies of a large picture, as the backs of two cards in a column, share the columns and their rows; two of a
  // taller one have too many rows to keep, and share only the columns.
  Stamp first = picture(7), second = picture(11), large = picture(5, 150, 300), tall = picture(3, 150, 1200);
  const auto copy = [&](const Stamp& stamp, Vec2 scale, Vec2 at, Pixel tint) {
    const Affine toStamp{{scale.x, 0}, {0, scale.y}, -at * scale};
    const Vec2 size = stamp.bitmap.Size() / scale;
    const PixelRect bounds =
        PixelRect{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(std::ceil(at.x + size.x)) + 1,
                  static_cast<int>(std::ceil(at.y + size.y)) + 1}
            .Intersection({0, 0, kWidth, kHeight});
    return Layer{&stamp, tint, bounds, toStamp, true};
  };
  const struct {
    Vec2 scale;
    float left;
  } columns[] = {{{1.43f, 1.43f}, 17.3f}, {{1.79f, 1.6f}, 110.6f}, {{0.8f, 0.7f}, 150.2f}};
  std::vector<Layer> layers;
  for (const auto& [scale, left] : columns) {
    // Down the column, across the rows of tiles, and overlapping: the same picture at the same columns, the other
    // picture there too, and the same picture a fraction of a pixel aside.
    for (int row = 0; row < 7; ++row) {
      const Vec2 at{left, -9.7f + static_cast<float>(row) * 19.3f};
      layers.push_back(copy(row % 3 == 2 ? second : first, scale, at, row % 2 ? 0xc0ffa0ff : kUntinted));
      if (row == 3) layers.push_back(copy(first, scale, at + Vec2{0.37f, 3.1f}, kUntinted));
    }
  }
  for (const float top : {-150.6f, 63.2f}) layers.push_back(copy(large, {1.43f, 1.43f}, {180.4f, top}, 0xe0ffffff));
  for (const float top : {-700.3f, 41.8f}) layers.push_back(copy(tall, {1.43f, 1.43f}, {5.2f, top}, kUntinted));
  Canvas canvas, empty;
  empty.Show({}, kWidth, kHeight);
  // In the next frame a picture is new where the last one was, and nothing mixed from the old one may show.
  for (const uint32_t seed : {7, 13}) {
    first = picture(seed);
    canvas.Show(layers, kWidth, kHeight);
    ExpectEachSampled(canvas, empty.Pixels(), layers);
  }
}

// The backs of the two cards in a column, shrunk alike, have their rows mixed across once for both.
TEST(Sampling, TheBacksOfTwoCardsInAColumnShareTheRowsMixedAcross) {
  constexpr int kSamples = Canvas::kTileWidth;
  const Stamp back{.bitmap = Bitmap(440, 480)};
  AcrossRows across;
  for (int card = 0; card < 2; ++card) across.Expect(back, 3.7f, 1.43f, kSamples);
  const AcrossRows::Rows rows = across.Find(back, 3.7f, 1.43f, kSamples, kSamples);
  EXPECT_NE(rows.pixels, nullptr);
  EXPECT_EQ(across.Find(back, 3.7f, 1.43f, kSamples, kSamples).pixels, rows.pixels);
}

// What layers share is counted anew each frame, among many stretches of the screen.
TEST(Sampling, RowsAreSharedOnlyAmongTheLayersOfOneFrame) {
  const Stamp cell{.bitmap = Bitmap(80, 80)};
  AcrossRows across;
  constexpr int kColumns = 1000;
  const auto column = [](int at) { return 0.25f * static_cast<float>(at); };
  for (int frame = 0; frame < 3; ++frame) {
    // Every column but the last has two layers in the first frame, and only the last has two in the others.
    for (int at = 0; at < kColumns; ++at) {
      const int users = (frame == 0) == (at + 1 < kColumns) ? 2 : 1;
      for (int user = 0; user < users; ++user) across.Expect(cell, column(at), 0.7f, 40);
    }
    for (int at = 0; at < kColumns; ++at) {
      const bool shared = (frame == 0) == (at + 1 < kColumns);
      ASSERT_EQ(across.Find(cell, column(at), 0.7f, 40, 40).plan != nullptr, shared) << frame << " " << at;
    }
    across.EndFrame();
  }
}

// A sample mixes the four pixels around its position, in the 16.16 fixed point, by the fractions of its position;
// beyond the picture all is transparent. Turned and grown or shrunk a little, a group's pixels are loaded row by row
// and shuffled into place, and otherwise gathered, moved onto the picture where they reach off it and cleared there;
// either way each sample must be what the plain formula gives.
TEST(Sampling, TurnedSamplesAreWhatThePlainFormulaGives) {
  const auto mix = [](Pixel from, Pixel to, uint32_t share) {
    Pixel mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      mixed |= ((from >> shift & 255) * (256 - share) + (to >> shift & 255) * share) >> 8 << shift;
    }
    return mixed;
  };
  struct Case {
    Vec2 start;
    Vec2 step;
    int first;
    int count;
  };
  const auto check = [&](int width, int height, const std::vector<Case>& cases) {
    Bitmap picture(width, height);
    for (Pixel value = 1; Pixel & pixel : picture.pixels) pixel = value *= 0x9e3779b1;
    const auto at = [&](int64_t x, int64_t y) -> Pixel {
      return x >= 0 && x < picture.width && y >= 0 && y < picture.height ? picture.Row(static_cast<int>(y))[x] : 0;
    };
    constexpr int kMost = 40;
    for (const auto& [start, step, first, count] : cases) {
      Pixel samples[kMost];
      SampleRow(samples, count, picture, start, step, first);
      for (int i = 0; i < count; ++i) {
        const auto fixed = [&](float from, float each) {
          return static_cast<int32_t>(ToFixed(from - 0.5f) + static_cast<uint32_t>(first + i) * ToFixed(each));
        };
        const int32_t x = fixed(start.x, step.x), y = fixed(start.y, step.y);
        const int64_t column = x >> 16, row = y >> 16;
        const uint32_t across = x >> 8 & 255, down = y >> 8 & 255;
        const Pixel expected = mix(mix(at(column, row), at(column + 1, row), across),
                                   mix(at(column, row + 1), at(column + 1, row + 1), across), down);
        ASSERT_EQ(samples[i], expected) << width << " x " << height << ": sample " << i << " from " << start.x << ", "
                                        << start.y;
      }
    }
  };
  // Grown and turned a little, with groups that reach into a third row, against the right edge, upside down, and for
  // fewer than a group.
  check(23, 17,
        {{{2.3f, 1.6f}, {0.52f, 0.05f}, 0, 40},
         {{2.3f, 2.5f}, {0.6f, 0.27f}, 0, 30},
         {{14.6f, 3.3f}, {0.15f, 0.04f}, 0, 40},
         {{21.7f, 15.9f}, {-0.45f, -0.26f}, 0, 40},
         {{3.1f, 15.2f}, {0.3f, -0.25f}, 2, 37},
         {{9.2f, 7.7f}, {-0.8f, 0.2f}, 0, 5},
         // Turned a lot, over the edges, shrunk, and nearly upright but too far apart to be loaded at once.
         {{1.3f, 1.2f}, {0.3f, 0.38f}, 0, 30},
         {{-1.2f, 0.4f}, {0.37f, 0.36f}, 3, 40},
         {{5.5f, -0.7f}, {0.2f, 0.49f}, 1, 40},
         {{-4.1f, 8.3f}, {0.61f, -0.33f}, 0, 40},
         {{12.4f, 16.8f}, {0.4f, 0.02f}, 0, 40},
         {{0.2f, 0.3f}, {1.7f, 1.1f}, 0, 40},
         {{0.9f, 2.2f}, {0.93f, 0.001f}, 0, 20},
         // In from far beyond one corner and out past the other, and along an edge from outside it.
         {{-9.3f, -6.1f}, {0.83f, 0.61f}, 0, 40},
         {{25.2f, -0.3f}, {-0.9f, 0.02f}, 0, 40}});
  // Pictures of two pixels along an axis lie all at their edges, and those of one, too narrow for a square of
  // pixels, are gathered pixel by pixel.
  check(2, 3, {{{-0.8f, -0.6f}, {0.13f, 0.11f}, 0, 40}, {{2.7f, 0.2f}, {-0.11f, 0.07f}, 0, 40}});
  check(1, 4, {{{-0.8f, -0.6f}, {0.07f, 0.13f}, 0, 40}});
}

/// A picture of blocks of 4 x 4 pixels, about half of them clear and the others with one pixel of ink somewhere.
Bitmap SparselyInked(int width, int height, Pixel seed) {
  Bitmap picture(width, height);
  for (int top = 0; top < picture.height; top += 4) {
    for (int left = 0; left < picture.width; left += 4) {
      seed *= 0x9e3779b1;
      if (seed >> 31) continue;
      const int x = std::min(left + static_cast<int>(seed >> 8 & 3), picture.width - 1);
      const int y = std::min(top + static_cast<int>(seed >> 12 & 3), picture.height - 1);
      picture.Row(y)[x] = seed >> 16 & 1 ? 0xff4080c0 : 0x40102030;
    }
  }
  return picture;
}

/// Opaque pixels, each unlike the next.
Bitmap Ground(int width, int height) {
  Bitmap bitmap(width, height);
  for (Pixel value = 5; Pixel & pixel : bitmap.pixels) pixel = (value *= 0x9e3779b1) | 0xff000000;
  return bitmap;
}

// A turned picture is sampled only where its samples may read ink, as a mask of blocks of a few pixels tells: a clear
// sample would leave the screen as it is. In a picture made of blocks either clear or with one pixel of ink somewhere
// in them, turned at any angle, grown or shrunk, and cut by the tiles and by its own bounds at any column, the canvas
// must still draw exactly what sampling every pixel gives.
TEST(Sampling, ATurnedPictureWithClearPartsOnTheCanvasIsWhatSamplingEveryPixelGives) {
  constexpr int kWidth = 300, kHeight = 100, kTileWidth = 128, kTileHeight = 32;
  const Bitmap picture = SparselyInked(61, 47, 3);
  StampCache stamps;
  const Stamp& ground = stamps.Get(1, [] { return Ground(kWidth, kHeight); });
  const Stamp& stamp = stamps.Get(2, [&] { return picture; });
  const struct {
    float degrees;
    float scale;
    Vec2 origin;
    PixelRect bounds;
  } cases[] = {{0.4f, 0.52f, {20.5f, -10.3f}, {0, 0, kWidth, kHeight}},
               {17, 0.3f, {-3.7f, 8.2f}, {3, 5, 297, 95}},
               {45, 0.6f, {30.1f, -40.6f}, {129, 0, 250, 100}},
               {90, 0.51f, {40.25f, 3.5f}, {0, 33, 300, 70}},
               {-30, 0.27f, {-10, 20}, {0, 0, kWidth, kHeight}},
               {135, 1.3f, {80, 60}, {7, 0, 300, 100}},
               // Shrunk to a third, a group's samples reach over several blocks.
               {200, 3.1f, {150.5f, 170.2f}, {0, 0, kWidth, kHeight}}};
  for (const Pixel tint : {kUntinted, 0x80808080u}) {
    for (const auto& [degrees, scale, origin, bounds] : cases) {
      const float turn = degrees * std::numbers::pi_v<float> / 180;
      const Affine toStamp{scale * Vec2{std::cos(turn), std::sin(turn)}, scale * Vec2{-std::sin(turn), std::cos(turn)},
                           origin};
      Canvas canvas;
      canvas.Show({{&ground, kUntinted, {0, 0, kWidth, kHeight}, {}}, {&stamp, tint, bounds, toStamp, true}}, kWidth,
                  kHeight);
      Bitmap expected = ground.bitmap;
      for (int top = 0; top < kHeight; top += kTileHeight) {
        for (int left = 0; left < kWidth; left += kTileWidth) {
          const PixelRect area = bounds.Intersection({left, top, left + kTileWidth, top + kTileHeight});
          if (area.Empty()) continue;
          const Vec2 start = toStamp * (Vec2{area.left, area.top} + 0.5f);
          for (int y = area.top; y < area.bottom; ++y) {
            Pixel samples[kTileWidth];
            SampleRow(samples, area.Width(), picture, start + toStamp.yAxis * static_cast<float>(y - area.top),
                      toStamp.xAxis);
            BlendRow(expected.Row(y) + area.left, samples, area.Width(), tint);
          }
        }
      }
      for (int y = 0; y < kHeight; ++y) {
        ASSERT_TRUE(std::equal(expected.Row(y), expected.Row(y) + kWidth, canvas.Pixels().Row(y)))
            << "row " << y << " turned by " << degrees << ", tint " << tint;
      }
    }
  }
}

// A turned picture that stays where it is while its tint changes, as fanned cards that fade in, has its samples kept
// from the frames before and only blended anew. Each frame must still show what a canvas drawing it afresh shows:
// across the tiles and outside the ink, under a fading dim over part of it that keeps the tiles below it and then
// goes, and once the picture moves by a fraction of a pixel or is made again under the same key.
TEST(Sampling, ATurnedPictureKeptFromFrameToFrameIsWhatDrawingItAfreshGives) {
  constexpr int kWidth = 300, kHeight = 100;
  StampCache stamps;
  const Stamp& ground = stamps.Get(1, [] { return Ground(kWidth, kHeight); });
  const Stamp first{.bitmap = SparselyInked(61, 47, 3), .key = 2}, remade{.bitmap = SparselyInked(61, 47, 9), .key = 2};
  const auto turned = [](Vec2 origin) {
    const float turn = 17 * std::numbers::pi_v<float> / 180, scale = 0.45f;
    return Affine{scale * Vec2{std::cos(turn), std::sin(turn)}, scale * Vec2{-std::sin(turn), std::cos(turn)}, origin};
  };
  const Affine still = turned({-10.3f, 2.2f}), moved = turned({-10.0f, 2.2f});
  const struct {
    Pixel tint;
    const Affine& toStamp;
    const Stamp& stamp;
    Pixel dim;
  } frames[] = {{kUntinted, still, first, 0},           {0xc0c0c0c0, still, first, 0},
                {0x80808080, still, first, 0},          {0x80808080, still, first, 0x40000000},
                {0x80808080, still, first, 0x60000000}, {0x80808080, still, first, 0x80000000},
                {0x60606060, still, first, 0},          {0x40404040, still, first, 0},
                {0xffc080ff, moved, first, 0},          {0xa0a0a0a0, moved, first, 0},
                {0x90909090, moved, first, 0},          {kUntinted, moved, remade, 0},
                {0xf0f0f0f0, moved, remade, 0},         {0xe0e0e0e0, moved, remade, 0}};
  Canvas canvas;
  for (int frame = 0; const auto& [tint, toStamp, stamp, dim] : frames) {
    std::vector<Layer> layers{{&ground, kUntinted, {0, 0, kWidth, kHeight}, {}},
                              {&stamp, tint, {17, 3, 291, 97}, toStamp, true}};
    if (dim) layers.push_back({.tint = dim, .bounds = {0, 0, 200, 60}});
    canvas.Show(layers, kWidth, kHeight);
    Canvas fresh;
    fresh.Show(layers, kWidth, kHeight);
    ASSERT_TRUE(canvas.Pixels().pixels == fresh.Pixels().pixels) << "frame " << frame;
    ++frame;
  }
}

// Samples are kept only for what is drawn frame after frame: from the second frame in a row on, and until the first
// frame without it. However many turned pictures stay, no more than a bound are kept.
TEST(Sampling, TurnedSamplesAreKeptOnlyWhileDrawnFrameAfterFrame) {
  constexpr int kTile = Canvas::kTileWidth * Canvas::kTileHeight;
  const Pixel pixels[1] = {};
  const auto key = [&](int at) {
    return KeptSamples::Key{
        .stamp = 5, .pixels = pixels, .area = {at, 0, at + Canvas::kTileWidth, Canvas::kTileHeight}};
  };
  KeptSamples kept;
  EXPECT_EQ(kept.For(key(0)), nullptr);
  kept.EndFrame();
  KeptSamples::Samples* const samples = kept.For(key(0));
  ASSERT_NE(samples, nullptr);
  EXPECT_FALSE(samples->ready);
  samples->ready = true;
  EXPECT_EQ(kept.Pixels(), kTile);
  kept.EndFrame();
  EXPECT_EQ(kept.For(key(0)), samples);
  kept.EndFrame();
  kept.EndFrame();
  EXPECT_EQ(kept.Pixels(), 0);
  EXPECT_EQ(kept.For(key(0)), nullptr);

  constexpr int kMany = 1000;
  int keeping = 0;
  for (int frame = 0; frame < 2; ++frame) {
    for (int at = 0; at < kMany; ++at) keeping += kept.For(key(at)) != nullptr;
    kept.EndFrame();
  }
  EXPECT_EQ(keeping, KeptSamples::kMostPixels / kTile);
  EXPECT_LE(kept.Pixels(), KeptSamples::kMostPixels);
}

}  // namespace
