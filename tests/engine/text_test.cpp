/*
 * Tests how a text component lays out its text, by building a label from XML, changing its fields
 * and reading the lines, runs and font size of the layout it shows.
 */
#include "engine/widgets/text.h"

#include "engine/display.h"
#include "engine/text/utf8.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;

// Both arguments go into the XML as they are, so quotes and special characters must suit an
// attribute.
Ref<Text> Label(const std::string& size, const std::string& fields) {
  return BuildFromXml("<Object size='" + size + "'><Text " + fields + "/></Object>")->Get<Text>();
}

std::vector<std::string> LinesOf(const Ref<Text>& label) {
  std::vector<std::string> lines;
  for (const TextLayout::Line& line : label->ShownLayout().lines) {
    lines.emplace_back();
    for (const TextLayout::Run& run : line.runs) lines.back() += EncodeUtf8(run.text);
  }
  return lines;
}

TEST(TextLayout, WrapsAtSpacesAndLineFeeds) {
  // In the raw string each \n stays a backslash and a letter, which the label turns into a line
  // feed. Two in a row leave an empty line.
  const Ref<Text> label = Label("130 400", R"(wrap='true' text='one two three\n\nfour')");
  EXPECT_THAT(LinesOf(label), ElementsAre("one two", "three", "", "four"));
  EXPECT_FLOAT_EQ(label->PreferredHeight(), label->ShownLayout().Size().y);
}

TEST(TextLayout, ShrinksToFitAndThenEndsInAnEllipsis) {
  const Ref<Text> label = Label("100 40", "text='Lumenfold'");
  EXPECT_THAT(LinesOf(label), ElementsAre("Lumenfold"));
  EXPECT_LT(label->ShownLayout().fontSize, label->fontSize);

  label->object()->sizeDelta = label->PreferredSize();
  EXPECT_EQ(label->ShownLayout().fontSize, label->fontSize);

  // Too long at any allowed size, so the font stops at its minimum and the rest is cut, wrapped or
  // not.
  label->text = std::string(5000, 'W');
  for (const bool wrap : {false, true}) {
    label->wrap = wrap;
    EXPECT_THAT(LinesOf(label).back(), testing::EndsWith("W…"));
    EXPECT_EQ(label->ShownLayout().fontSize, label->minFontSize);
    EXPECT_LE(label->ShownLayout().Size().x, label->object()->Size().x);
  }
}

TEST(TextLayout, TagsAreMarkupOnlyWhenAskedFor) {
  const Ref<Text> label = Label("900 40", "");
  label->text = "a<color=#ff0000>b</color><color=oops>";
  EXPECT_THAT(LinesOf(label), ElementsAre(label->text));
  label->richText = true;
  EXPECT_THAT(LinesOf(label), ElementsAre("ab<color=oops>"));
  // Run 0 is the plain "a" and run 1 the red "b".
  EXPECT_EQ(label->ShownLayout().lines[0].runs.at(1).color, Color(1, 0, 0, 1));
}

TEST(TextLayout, ForeignAndBrokenTextIsHarmless) {
  const Ref<Text> label = Label("900 40", "outline='#000000'");
  // The zero is added as a character because it would end a literal early. It, the two invalid
  // bytes before it and the unfinished sequence after it give four replacement marks together.
  label->text = std::string("Ж🍀漢\xc0\xaf") + '\0' + "\xe2\x82";
  EXPECT_THAT(LinesOf(label), ElementsAre("Ж🍀□����"));
  Display().Draw();
}

}  // namespace
