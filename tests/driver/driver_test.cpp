/*
 * Plays a small trial scene through the driver's text commands and checks the answers, the
 * pictures and the effect on the widgets. The TrialScene tests run the game inside the test's own
 * process, so they can hook into buttons directly. The Programs tests start the built programs as
 * child processes and see nothing but their output and exit code. Commands act on the scene as it
 * stands, so a scene must be built and stepped before the first one.
 */
#include <SDL.h>
#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/draw/texture.h"
#include "engine/widgets/button.h"
#include "engine/window.h"
#include "support/child_process.h"
#include "support/content.h"

namespace {

using testing::HasSubstr;

class TrialScene : public Journey {
 protected:
  static void Build(const std::string& file) {
    BuildTemplate(Files::Read(std::filesystem::path(PROJECT_FOLDER) / "tests/driver" / file));
  }

  void Open(std::vector<std::string> flags = {}) {
    // Booting comes first, since the template is built into the running game; the second that
    // follows lets the scene settle before a command looks at it.
    BootEmpty(std::move(flags));
    Build("trial_scene.xml");
    Step(1);
  }

  std::string ErrorOf(const std::string& line) { return TryCommand(line)["error"].Text(); }
};

TEST_F(TrialScene, TakesTapsAndTypingOnAScreenOfAnyShape) {
  Open({"--size", "900x700"});
  int clicks = 0;
  Shown("Greet")->Get<Button>()->onClick += [&] { ++clicks; };
  // The label lies inside the button, and a tap on it must reach the button's handler.
  Tap("Greet/Text");
  // A plain 0 could also be taken for a null pointer, and so for a key, hence the spelled-out
  // type; 1 has no such second meaning.
  const Json rect = Command("tree Greet")["objects"][size_t{0}]["rect"];
  // The second click goes by coordinates, 5 pixels in from the rectangle's corner.
  Command("tap " + std::to_string(rect[size_t{0}].AsInt() + 5) + " " + std::to_string(rect[1].AsInt() + 5));
  EXPECT_EQ(clicks, 2);

  Tap("Name");
  Type("Zoë L");
  Command("key backspace");
  // Backspace takes one character, the L, and keeps the space before it. The ë, two bytes long in
  // UTF-8, has to come through whole.
  EXPECT_EQ(TextOf("Name"), "Zoë ");

  Shot(TestFolder() / "shot.png");
  const TextureRef shot = Texture::TryDecodeFile(TestFolder() / "shot.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 900);
}

// While every frame is drawn, a shot is the frame the player saw. Drawn again for the shot, a picture that zooms
// would come out as a screen drawn anew does, at rest, from a stamp of its own size.
TEST_F(TrialScene, AShotWhileEveryFrameIsDrawnIsTheFrameAsDrawn) {
  BootEmpty();
  BuildTemplate(R"(
    <Object anchor="fill">
      <Animation playAutomatically="true">
        <Clip name="Zoom" length="2"><Track path="Coin" property="scale" keys="0: 1; 2: 0.8"/></Clip>
      </Animation>
      <Image name="Coin" sprite="${ui}/icon_coin" size="300 300"/>
    </Object>)");
  Command("draw on");
  // Half a second into a clip of two, the coin is in the middle of its zoom, where a frame as
  // drawn and a screen drawn anew differ.
  Step(0.5);
  const auto shot = [&](const std::string& name) {
    Shot(TestFolder() / name);
    return Texture::TryDecodeFile(TestFolder() / name)->Decode().pixels;
  };
  const auto seen = shot("seen.png");
  // No time passes between the two shots, so taking one must not disturb the frame kept for the
  // next.
  EXPECT_EQ(shot("again.png"), seen);
  Command("draw off");
  EXPECT_NE(shot("anew.png"), seen);
}

TEST_F(TrialScene, ATapScrollsToItsTargetButDoesNotReachThroughADialog) {
  Open();
  EXPECT_EQ(TextOf("Row/Label"), "Row 9");
  bool picked = false;
  Shown("Content/#7/Pick")->Get<Button>()->onClick += [&] { picked = true; };
  Tap("Content/#7/Pick");
  EXPECT_TRUE(picked);

  // A tap is refused with the name of what covers the target; pressing Below through the dialog
  // would do what no player can.
  EXPECT_THAT(ErrorOf("tap Below"), HasSubstr("Dialog\" would take the tap"));
  Shown("Dialog")->SetActive(false);
  EXPECT_FALSE(IsShown("Greet"));
  Tap("Below");
}

TEST_F(TrialScene, BadCommandsAreRefusedByName) {
  Open();
  // Each line goes with a word its error must contain, mostly the part that was wrong. "drag 1 2
  // 3" lacks its last number, hence Y; "until" gives up after its 2 seconds. All run on one scene,
  // so a refused command must leave the driver able to take the next.
  const std::pair<const char*, const char*> cases[] = {
      {"dance", "dance"},        {"step soon", "soon"},      {"step -1", "-1"},
      {"step nan", "nan"},       {"tap Nothing", "Nothing"}, {"tap", "path"},
      {"drag 1 2 3", "Y"},       {"back twice", "twice"},    {"until Never 2", "Never"},
      {"text Backdrop", "text"}, {"type hello", "keyboard"}, {"shot /proc/x.png", "/proc/x.png"},
  };
  for (const auto& [line, word] : cases) EXPECT_THAT(ErrorOf(line), HasSubstr(word)) << line;
}

TEST_F(TrialScene, StatsCountFramesAndErrorsSinceTheLastCall) {
  Open();
  // The exception must end up among the errors in the stats and not stop the game or the test.
  Shown("Greet")->Get<Button>()->onClick += [] { throw std::runtime_error("bang"); };
  Tap("Greet");
  const Json stats = Command("stats");
  // Includes the frames that Open stepped through, so a change there changes this number. Reading
  // the stats sets the count back to 0.
  EXPECT_EQ(stats["frames"].AsInt(), 32);
  EXPECT_THAT(stats["errors"].Dump(), HasSubstr("bang"));
  EXPECT_EQ(Command("stats")["frames"].AsInt(), 0);
}

TEST_F(TrialScene, TheMonkeyFindsControlsButNeverQuits) {
  Open();
  int clicks = 0;
  Shown("Greet")->Get<Button>()->onClick += [&] {
    ++clicks;
    // Each click asks the game to quit, yet the monkey's answer must not report that it did.
    Application::Get().quitRequested = true;
  };
  EXPECT_FALSE(Command("monkey 100").Has("quit"));
  EXPECT_GT(clicks, 0);
}

TEST_F(TrialScene, TheWindowPassesOnClicksAndTyping) {
  // SDL reads these variables when its drivers start, so they must be set before the window opens.
  // With the dummy drivers the test needs neither a screen nor a sound device.
  setenv("SDL_VIDEODRIVER", "dummy", true);
  setenv("SDL_AUDIODRIVER", "dummy", true);
  Open();
  Window::Open("Trial", {667, 375});
  // Measured after the window has opened, because its size decides where the field lies.
  const glm::ivec2 field = ScreenRectOf(*Shown("Name")).Center();
  // The order matters: the press gives the field the keyboard, the text goes to it, and the quit
  // event lets Run return. No release is sent, so the press alone must be enough.
  for (SDL_Event event :
       {SDL_Event{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = field.x, .y = field.y}},
        SDL_Event{.text = {.type = SDL_TEXTINPUT, .text = "Ada"}}, SDL_Event{.type = SDL_QUIT}}) {
    SDL_PushEvent(&event);
  }
  Window::Run();
  EXPECT_EQ(TextOf("Name"), "Ada");
}

// This one is for a person: lumenfold-tests --gtest_also_run_disabled_tests --gtest_filter='*InARealWindow'

TEST_F(TrialScene, DISABLED_InARealWindow) {
  Open();
  Window::Open("Trial", Scene::kReferenceSize);
  Window::Run();
}

TEST(Programs, TheDriverAnswersLineByLineUntilItsInputEnds) {
  OtherPlayer player("device", {"--offline", "--set", "scene=Prefabs/Common/Button"});
  // The byte is not valid UTF-8. It must get an answer like any other bad command, and the program
  // must go on to the next line.
  EXPECT_FALSE(player.TryCommand("tap \xff")["ok"].AsBool());
  EXPECT_EQ(player.TextOf("Button"), "OK");
  EXPECT_EQ(player.process.Finish(), 0);
}

TEST(Programs, ABadStartGivesOneLineThatNamesTheFault) {
  // SDL knows no such driver, so opening a window fails; that is how the plain --offline start
  // comes to its fault about the display.
  setenv("SDL_VIDEODRIVER", "none-such", true);
  const std::filesystem::path programs = Application::Get().assetsPath.parent_path() / "bin";
  const std::filesystem::path stray = TestFolder() / "bin/lumenfold";
  std::filesystem::create_directories(stray.parent_path());
  // A copy of the program alone, away from its assets, to bring about the fault of not finding
  // them.
  std::filesystem::copy_file(programs / "lumenfold", stray);

  const std::array<std::string, 3> cases[] = {
      {"lumenfold", "--colour", "--colour"},
      {"lumenfold", "--size=big", "big"},
      {"lumenfold", "--port=70000", "--port"},
      {"lumenfold", "--set=nothing", "nothing"},
      {"lumenfold", "--offline", "display"},
      {stray, "--offline", "assets"},
      {"lumenfold-drive", "--set=scene=Nowhere", "Nowhere"},
      {"lumenfold-drive", "--data=/proc/none", "/proc/none"},
  };
  for (const auto& [program, flag, word] : cases) {
    // The flag under test comes last, so --data=/proc/none takes the place of the test folder.
    // Errors are read together with the output, and so the check for a single line covers both.
    ChildProcess game(program, {"--data", TestFolder(), flag}, ChildProcess::Errors::InOutput);
    EXPECT_THAT(game.ReadLine().value_or(""), HasSubstr(word));
    EXPECT_EQ(game.ReadLine(), std::nullopt) << flag;
    EXPECT_EQ(game.Finish(), 1) << flag;
  }
}

}  // namespace
