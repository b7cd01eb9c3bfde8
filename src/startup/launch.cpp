/*
 * Turns the command line into a Launch and applies it to the device and the first scene. Main
 * wraps the run: Parse fills the Launch, the caller's function receives it, and any exception from
 * either becomes one line on the error stream and a failing exit code. SetUpDevice claims the data
 * folder and sets up the application, the random draws and the screen; OpenFirstScene loads the
 * chosen scene and applies its settings.
 */
#include "startup/launch.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <random>

#include "engine/assets/built_in.h"
#include "engine/base/heap.h"
#include "engine/base/parse.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "startup/folder_lock.h"
#include "startup/start_main.h"

namespace {

constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 8192;

const char* ProgramName(Launch::Host host) { return host == Launch::Host::Window ? "lumenfold" : "lumenfold-drive"; }

std::filesystem::path DefaultDataFolder() {
  // A variable that is set but empty counts as unset, so it falls through to the next choice.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share";
  throw std::runtime_error("there is no home folder: name one for the game's data with --data");
}

Vec2 ParseSize(const std::string& text) {
  int width = 0, height = 0;
  char extra = 0;
  // The count must be exactly 2, and %c is there to catch a tail: "720x1280" gives 2, "720x1280p"
  // gives 3 and "720" gives 1. The width of 5 digits keeps the numbers from overflowing, as
  // "123456x720" stops at the 6 and gives 1.
  if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &extra) != 2 || std::min(width, height) < kSmallestSide ||
      std::max(width, height) > kLargestSide) {
    throw std::runtime_error(
        fmt::format("--size: \"{}\" is not WxH with sides of {} to {}", text, kSmallestSide, kLargestSide));
  }
  return {width, height};
}

void Set(Launch& launch, const std::string& assignment) {
  constexpr std::array<std::string_view, 4> kPlatforms{"android", "iphone", "desktop", "editor"};
  const size_t equals = assignment.find('=');
  // A name is required but a value is not: "a=" sets a to an empty text. Only the first sign
  // splits, so "a=b=c" sets a to "b=c".
  if (equals == 0 || equals == assignment.npos) {
    throw std::runtime_error(fmt::format("--set: \"{}\" is not NAME=VALUE", assignment));
  }
  const std::string name = assignment.substr(0, equals), value = assignment.substr(equals + 1);
  if (name == "scene") {
    launch.scene = value;
  } else if (name == "platform") {
    // Tested first, so ParseChoice is handed only names from the list.
    if (std::ranges::count(kPlatforms, value) == 0)
      throw std::runtime_error(fmt::format("--set: unknown platform \"{}\"", value));
    launch.platform = static_cast<Platform>(ParseChoice(value, kPlatforms));
  } else {
    // Any other name is stored without a check, so a misspelt one is not reported here.
    launch.settings[name] = value;
  }
}

void AddFlags(CLI::App& app, Launch& launch) {
  const auto flag = [&](const char* name, const char* type, const char* help,
                        std::function<void(const std::string&)> take) {
    // The handler runs as each flag is read, so --set can be repeated, and the later value wins
    // when two flags write the same name: "--port 7000 --set port=7001" leaves 7001.
    return app.add_option_function<std::string>(name, take, help)->type_name(type)->trigger_on_parse();
  };
  const auto setting = [&](const char* name) {
    // Keeps a reference to the Launch and the bare pointer to the name, so the Launch must outlive
    // the parsing and the name must be a literal.
    return [&launch, name](const std::string& value) { launch.settings[name] = value; };
  };
  const CLI::Range port(1, 65535);

  flag("--data", "DIR", "The device's persistent folder (default: $XDG_DATA_HOME)",
       [&](auto& folder) { launch.dataFolder = folder; });
  flag("--server", "HOST", "The server's address", setting("server"));
  flag("--port", "N", "Its port for the game's messages", setting("port"))->check(port);
  flag("--http-port", "N", "Its port for web commands and files", setting("httpPort"))->check(port);
  app.add_flag("--offline", launch.offline, "The device has no network");
  // Repeating this flag is allowed and the last value counts. Without it the seed stays empty, and
  // SetUpDevice draws one.
  app.add_option("--seed", launch.seed, "Fixes the random draws")->type_name("N")->take_last();
  flag("--size", "WxH", "The screen in pixels", [&](auto& size) { launch.screenSize = ParseSize(size); });
  flag("--set", "NAME=VALUE", "A start switch or a setting; also scene=KEY and platform=android|iphone|desktop|editor",
       [&](auto& assignment) { Set(launch, assignment); });
}

}  // namespace

// Returns nothing when help was asked for, and throws on bad input. The file port follows the web
// port unless it was set by name: "--http-port 8080" alone gives both 8080, while adding "--set
// filePort=9000" keeps 9000 for the files.
std::optional<Launch> Launch::Parse(Host host, std::vector<std::string> arguments) {
  Launch launch{.screenSize = Scene::kReferenceSize};
  CLI::App app(host == Host::Window ? "Lumenfold Bingo"
                                    : "Lumenfold Bingo without a window, driven by commands on standard input",
               ProgramName(host));
  AddFlags(app, launch);
  // Known to the driver only; the windowed program rejects it as an unknown flag.
  if (host == Host::Driver)
    app.add_flag("--realtime", launch.realtime, "Keeps pace with real time, for runs against a server");
  try {
    std::ranges::reverse(arguments);  // As CLI11 takes them.
    app.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    // Help arrives as an exception but is no failure, so it is caught here, before Main would
    // report it as an error.
    fmt::print("{}", app.help());
    return {};
  }
  // One port serves the web commands and the files, unless the file service's is set apart.
  if (launch.settings.contains("httpPort")) launch.settings.try_emplace("filePort", launch.settings["httpPort"]);
  // Looked up only when no folder was named, so a device without a home folder can still start
  // with --data.
  if (launch.dataFolder.empty()) launch.dataFolder = DefaultDataFolder();
  return launch;
}

int Launch::Main(Host host, int argc, char** argv, const std::function<void(const Launch&)>& run) {
  Heap::KeepFreedMemory();
  try {
    // The first argument is the program's own path and is skipped. An empty result runs nothing
    // and still counts as success.
    if (const std::optional<Launch> launch = Parse(host, {argv + 1, argv + argc})) run(*launch);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", ProgramName(host), error.what());
    return EXIT_FAILURE;
  }
}

void Launch::SetUpDevice() const {
  namespace fs = std::filesystem;
  Application& application = Application::Get();
  // Found from the running program, not from the working folder: a program at
  // /opt/game/bin/lumenfold looks in /opt/game/assets. Resolving the link first makes this hold
  // when it is started through a symbolic link.
  application.assetsPath = fs::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
  if (!fs::is_directory(application.assetsPath)) {
    throw std::runtime_error(fmt::format("the asset folder {} is missing", application.assetsPath.string()));
  }
  // Made absolute, so a later change of the working folder does not move the saves.
  application.persistentDataPath = fs::absolute(dataFolder);
  application.temporaryCachePath = application.persistentDataPath / "lumenfold-cache";
  const auto createFolder = [&](const fs::path& folder) {
    std::error_code error;
    // A folder that already exists is no error. The error code is used in place of the throwing
    // form so that the message can name the folder as the user gave it.
    fs::create_directories(folder, error);
    if (error)
      throw std::runtime_error(fmt::format("cannot use the data folder {}: {}", dataFolder.string(), error.message()));
  };
  // Must exist before the lock is taken, since the lock file is created inside it.
  createFolder(application.persistentDataPath);
  FolderLock::Take(application.persistentDataPath);  // Before anything in it is touched.
  createFolder(application.temporaryCachePath);

  application.platform = platform;
  application.networkReachable = !offline;
  for (const auto& [name, value] : settings) application.settings[name] = value;
  // A given seed repeats the same draws from run to run, and 0 is a seed like any other.
  Random::Seed(seed ? *seed : std::random_device()());
  Scene::Get().SetScreenSize(screenSize);
}

void Launch::OpenFirstScene() const {
  // An unknown scene name, for example from "--set scene=KEY", ends here with a message.
  if (!BuiltIn::Load<Object>(scene)) throw std::runtime_error(fmt::format("cannot open the scene \"{}\"", scene));
  // Before the first frame, so that a bad value ends the program with its message.
  if (const Ref<StartMain> entry = Scene::Get().FindComponent<StartMain>()) entry->ApplySettings();
}
