/*
 * Checks the template language from single expressions up to whole composed templates. Compose
 * gives the text under test the key "Level/T" beside a small library of templates and styles, and
 * Outline flattens the result to one line that can be compared. The later tests expect errors that
 * name the template and the line at fault.
 */
#include "support/engine_test.h"
#include "templates/composer.h"
#include "templates/flat_edits.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

/// An element on one line, as "Object(name=A)[Image(alpha=1)]".
std::string Outline(const Element& element) {
  std::string attributes, children;
  for (const auto& [name, value, where] : element.attributes) {
    attributes += (attributes.empty() ? "" : " ") + name + "=" + value;
  }
  for (const Element& child : element.children) children += (children.empty() ? "" : " ") + Outline(child);
  // Empty parts leave no brackets, so a bare component is just "Button". Attributes and children
  // keep their order, so a comparison also fails when only the order differs.
  return element.tag + (attributes.empty() ? "" : "(" + attributes + ")") +
         (children.empty() ? "" : "[" + children + "]");
}

Element Compose(const std::string& xml) {
  // The keys matter twice: references use them, and errors begin with them, as in "Level/T:2".
  // Look/Loop refers back to the text under test, which closes a circle once that text uses
  // Look/Loop.
  const std::map<std::string, std::string> sources{
      {"Look/Label", R"(<Text text="${words}"><Param name="words" default="hi"/></Text>)"},
      {"Look/Louder", R"(<Object extends="Look/Label" words="HI"/>)"},
      {"Look/Ball", R"(<Image sprite="./ball"/>)"},
      {"Look/Box", R"(<Object><Image alpha="1"/><Object name="A"><Object name="B" x="1"/></Object></Object>)"},
      {"Look/Clips", R"(<Animation><Clip name="In" length="1"/><Clip name="Out" length="1"/></Animation>)"},
      {"Look/Loop", R"(<Object><Include template="Level/T"/></Object>)"},
      {"Level/T", xml}};
  Composer composer;
  // "tiny" builds on "small", so its 18 must win over the inherited 20.
  composer.SetStyles(Element::Parse(R"(<Styles><Param name="ink" default="#000000"/>
      <Style name="small" fontSize="20" color="${ink}"/><Style name="tiny" style="small" fontSize="18"/></Styles>)",
                                    "s"));
  for (const auto& [key, text] : sources) composer.AddSource(key, Element::Parse(text, key));
  return composer.Compose("Level/T");
}

TEST(TemplateLanguage, WorksOutExpressions) {
  const Variables variables{{"i", "7"}, {"colours", "red, green"}};
  // With i = 7, (7 % 5 - 2) * 92 is 0 and floor(7 / 5) is 1. Division keeps fractions, subtraction
  // groups from the left, and -1 % 5 is 4, not C++'s -1. `pick` counts from 0 and wraps around: 7
  // over two colours gives index 1, "green". `cos` takes degrees, so 100 * cos(60) is 50, and a
  // `$` without a brace stays as it is.
  const std::pair<const char*, const char*> cases[] = {{"${(i % 5 - 2) * 92} ${floor(i / 5)}", "0 1"},
                                                       {"${-i / 2 + 1}", "-2.5"},
                                                       {"${10 - 2 - 3} ${-1 % 5}", "5 4"},
                                                       {"${i > 3 && i != 8 ? 'big' : 'small'}", "big"},
                                                       {"${pick(i, colours)}", "green"},
                                                       {"$${max(i, 100) * cos(60)}", "$50"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(Substitute(text, variables, ""), expected) << text;
  // In turn: an unknown variable, a missing operand, arithmetic on text, a division by zero, an
  // unclosed expression, an unclosed bracket, an unknown function, and two values with no operator
  // between them.
  for (const char* text : {"${j}", "${i +}", "${colours * 2}", "${1 / 0}", "${i", "${(i}", "${nope(1)}", "${i i}"}) {
    EXPECT_THROW(Substitute(text, variables, ""), ContentError) << text;
  }
}

TEST(TemplateLanguage, ExpandsAnSvgAndKeepsItsText) {
  // The index counts from 0, so the first row has if="0" and is dropped. The second row stays, and
  // its `if` does not reach the output.
  EXPECT_EQ(
      ExpandXml(
          R"(<svg><Repeat vars="n x" in="B 1; I 2" index="k"><text x="${x}" if="${k}">${n}!</text></Repeat></svg>)",
          ""),
      R"(<svg><text x="2">I!</text></svg>)");
}

TEST(TemplateLanguage, Composes) {
  // Names and positions go to the object, other attributes to its component: the first case splits
  // one <Image> into Object(name=A x=1) and Image(alpha=0). A parameter such as `words` passes
  // through two levels of `extends` and also reaches the children written beside it. "./ball"
  // follows the file it is written in, hence Look/ball and Level/ball side by side. `replaces`
  // changes the component but keeps its alpha, and a repeated clip changes only the one of its
  // name.
  const std::pair<const char*, const char*> cases[] = {
      {R"(<Object><Image name="A" x="1" alpha="0"><Button/></Image></Object>)",
       "Object(name=A x=1)[Image(alpha=0) Button]"},
      {R"(<Object><Repeat count="2"><Object name="C" x="${i}"/></Repeat></Object>)",
       "Object(name=C x=0) Object(name=C x=1)"},
      {R"(<Object extends="Look/Louder"/>)", "Text(text=HI)"},
      {R"(<Object extends="Look/Louder" words="yo"><Object name="${words}"/></Object>)",
       "Text(text=yo) Object(name=yo)"},
      {R"(<Object><Object extends="Look/Label" words="a" y="2" fontSize="9"/></Object>)",
       "Object(name=Label y=2)[Text(text=a fontSize=9)]"},
      {R"(<Object extends="Look/Ball"><Image name="Own" sprite="./ball"/></Object>)",
       "Image(sprite=Look/ball) Object(name=Own)[Image(sprite=Level/ball)]"},
      {R"(<Object extends="Look/Box"><Text replaces="Image"/><Object name="A/B" pos="0"/><Object name="A/Z" before="B"/></Object>)",
       "Text(alpha=1) Object(name=A)[Object(name=Z) Object(name=B x=1 pos=0)]"},
      {R"(<Object extends="Look/Box"><Remove component="Image"/><Remove name="A/B"/></Object>)", "Object(name=A)"},
      {R"(<Object extends="Look/Box"><Object name="A" extends="Look/Label"/></Object>)",
       "Image(alpha=1) Object(name=A)[Text(text=hi)]"},
      {R"(<Object><Include template="Look/Clips"/><Animation><Clip name="In" length="2"/></Animation></Object>)",
       "Animation[Clip(name=In length=2) Clip(name=Out length=1)]"},
      {R"(<Text color="#ffffff" style="tiny"/>)", "Text(fontSize=18 color=#ffffff)"}};
  // The root is named after the last part of its key, "T", so the cases list only what stands
  // inside it.
  for (const auto& [xml, parts] : cases) EXPECT_EQ(Outline(Compose(xml)), "Object(name=T)[" + std::string(parts) + "]");
}

TEST(TemplateLanguage, GivesASpritesSizeToTheSidesThatNothingSettles) {
  Element flat = Compose(R"(<Object><Image name="A" sprite="s"/><Image name="B" sprite="s" anchor="fillTop"/>
                            <Image name="C" sprite="s" size="1"/></Object>)");
  // Every sprite is said to be 20 by 10, so no picture is needed. A takes both sides; B takes only
  // the height, as its anchor settles the width; C keeps its own size.
  GiveNativeSizes(flat, [](const std::string&) { return std::make_shared<Sprite>(Sprite{.size = {20, 10}}); });
  EXPECT_THAT(Outline(flat),
              testing::AllOf(HasSubstr("(name=A width=20 height=10)"), HasSubstr("(name=B anchor=fillTop height=10)"),
                             HasSubstr("(name=C size=1)")));
}

TEST(TemplateLanguage, BlamesTheLineOfAMistake) {
  const std::pair<std::string, const char*> cases[] = {
      {R"(<Imgae name="A"/>)", "unknown component <Imgae>"},
      {R"(<Object extends="Look/None"/>)", "unknown template"},
      {R"(<Object extends="Level/T"/>)", "\"Level/T\" includes itself"},
      {R"(<Object name="No/B"/>)", "\"T\" has no child \"No\""},
      {R"(<Object extends="Look/Label" wrods="a"/>)", "\"wrods\" is no attribute"},
      {R"(<Text replaces="Image"/>)", "\"T\" has no <Image>"},
      {R"(<Text style="huge"/>)", "unknown style"},
      {R"(<Repeat count="x"/>)", "<Repeat>"}};
  for (const auto& [line, complaint] : cases) {
    EXPECT_THAT([&] { Compose("<Object>\n" + line + "</Object>"); },
                ThrowsMessage<ContentError>(HasSubstr("Level/T:2: " + std::string(complaint))));
  }
}

TEST(TemplateLanguage, StopsAtATemplateThatComesBackToItselfThroughAnother) {
  // The circle is closed by the reference inside Look/Loop, so the error names that file and not
  // Level/T, whether it was entered by an include or by `extends`.
  for (const char* xml : {R"(<Object><Include template="Look/Loop"/></Object>)", R"(<Object extends="Look/Loop"/>)"}) {
    EXPECT_THAT([&] { Compose(xml); },
                ThrowsMessage<ContentError>(HasSubstr("Look/Loop:1: \"Level/T\" includes itself")));
  }
}

}  // namespace
