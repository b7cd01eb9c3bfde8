// The `monkey` command: random input, to shake out crashes.

#include <climits>
#include <random>

#include "driver/finder.h"
#include "driver/gestures.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace {

// Chosen to strain text handling: digits, a lone space, an unclosed tag, characters beyond ASCII,
// path and format characters, and a long line.
constexpr std::array kTexts{
    "Ada", "7", "12345678", " ", "<color=#ff0000>", "Zoë 🍀", "../%s'\"\\", "a rather long line of words"};
constexpr std::array kPauses{0.0, 0.0, 0.1, 0.1, 0.3, 0.6, 1.0, 3.0};

/// Mostly taps controls that can be reached, since taps at random places would seldom get anywhere.
class Monkey {
 public:
  explicit Monkey(Driver& driver) : m_Driver(driver) {}

  // One roll from 0 to 99 picks the input. Without keyboard focus that gives 70% taps on controls,
  // 10% taps anywhere, 10% drags, 8% back and 2% focus loss. With focus, rolls below 50 type
  // instead, which leaves 20% for controls.
  void Act() {
    const int roll = Below(100);
    if (Input::KeyboardFocus() && roll < 50) {
      Input::TypeText(kTexts[Below(kTexts.size())]);
      m_Driver.RunFrames();
    } else if (roll < 80) {
      const Vec2 pixel = roll < 70 ? AnyControl() : AnyPixel();
      // One time in five it taps twice. The quit button is looked for before each tap, as the
      // first may have brought it under the finger.
      for (int taps = Below(5) == 0 ? 2 : 1; taps > 0 && !Quits(pixel); --taps) Gestures::Tap(m_Driver, pixel);
    } else if (roll < 90) {
      const Vec2 from = AnyPixel();
      if (!Quits(from)) Gestures::Drag(m_Driver, from, AnyPixel(), 0.2);
    } else if (roll < 98) {
      Gestures::Back(m_Driver);
    } else {
      Gestures::LoseAndRegainFocus(m_Driver);
    }
    m_Driver.RunSeconds(kPauses[Below(kPauses.size())]);
    Application::Get().quitRequested = false;  // Any other way out is ignored.
  }

 private:
  // Gives 0 to limit - 1. The limit must not be 0, as the remainder would be undefined.
  int Below(size_t limit) { return static_cast<int>(m_Dice() % limit); }

  Vec2 AnyPixel() {
    const Vec2 size = Scene::Get().ScreenSize();
    return {Below(size.x), Below(size.y)};
  }

  Vec2 AnyControl() {
    std::vector<Ref<Object>> controls = ActiveObjectsIn(&Scene::Get().Root());
    std::erase_if(controls, [](const Ref<Object>& object) { return !object->Peek<PressHandler>(); });
    // Taking the first reachable control of a shuffled list gives each reachable one the same
    // chance, without testing them all.
    std::ranges::shuffle(controls, m_Dice);
    for (const Ref<Object>& control : controls) {
      const Vec2 pixel = ScreenRectOf(*control).Center();
      // The centre must be on the screen and a press there must land on this very control, which
      // rules out those covered by something else.
      if (Rect{Vec2{0}, Scene::Get().ScreenSize()}.Contains(pixel) && ControlAt(pixel) == control) return pixel;
    }
    return AnyPixel();
  }

  static Ref<Object> ControlAt(Vec2 pixel) {
    return Input::PressTarget(Scene::Get().WorldToScreen().Inverse() * pixel);
  }

  static bool Quits(Vec2 pixel) {
    const Ref<Object> control = ControlAt(pixel);
    return control && control->Path().ends_with("QuitUI/Content/Yes");
  }

  Driver& m_Driver;
  // Seeded from the game's own generator, so the state of that one decides the run.
  std::mt19937 m_Dice{static_cast<unsigned>(Random::Range(0, INT_MAX))};
};

Json RunMonkey(Driver& driver, Arguments& arguments) {
  // The fraction is cut off, so 2.7 gives two inputs; 0 or less gives none.
  const int inputs = static_cast<int>(arguments.Number("a number of inputs"));
  arguments.End();
  Monkey monkey(driver);
  for (int i = 0; i < inputs; ++i) monkey.Act();
  return {};
}

const bool kAdded = Driver::AddCommands({{"monkey", RunMonkey}});

}  // namespace
