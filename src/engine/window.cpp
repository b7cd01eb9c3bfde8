/*
 * Opens the desktop window through SDL and runs the main loop. Open must come before Run, as it
 * creates the window, the renderer and the texture that the functions here share. Each turn of the
 * loop hands SDL's events to the input code, fits the texture to the window, runs a frame of the
 * game and uploads the part of the picture that changed. The damaged flag links these steps:
 * whatever loses the shown picture sets it, and Show answers by uploading everything. The loop
 * ends when quitRequested is set.
 */
#include "engine/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/base/application.h"
#include "engine/base/console.h"
#include "engine/base/muted_stderr.h"
#include "engine/display.h"
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// A larger window shows this many pixels stretched, which bounds the time and memory that drawing takes.
constexpr float kMostPixels = 2560 * 1440;
constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;
constexpr int kDefaultFrameRate = 60;

// Open sets the first two and Run destroys the renderer at its end, so the functions below may
// only be called in between. The texture may be null after a device reset, until FollowWindowSize
// makes a new one.
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* screen = nullptr;
/// Set when the desktop has lost what the window showed.
bool damaged = false;

// Takes over a string that SDL allocated: it is copied and then released with SDL_free. Null gives
// an empty string.
std::string TakeSdlText(char* text) {
  const std::unique_ptr<char, decltype(&SDL_free)> owned(text, SDL_free);
  return text ? text : "";
}

/// Gives the name of SDL's video driver.
std::string_view StartVideo() {
  const MutedStderr muted;
  // A failed start gives an empty name, which the check below treats like a missing display.
  const std::string_view driver = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? SDL_GetCurrentVideoDriver() : "";
  // Without a display SDL falls back on drivers that show nothing; those count only when asked for.
  if (driver.empty() || ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))) {
    throw std::runtime_error("there is no display to open the window on");
  }
  return driver;
}

void LendDesktopServices() {
  Application& application = Application::Get();
  application.setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
  application.getClipboard = [] { return TakeSdlText(SDL_GetClipboardText()); };
  application.openUrl = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
      Console::Print(LogType::Warning, fmt::format("cannot open {}: {}", url, SDL_GetError()));
  };
}

void FollowWindowSize() {
  glm::ivec2 output;
  SDL_GetRendererOutputSize(renderer, &output.x, &output.y);
  // At least 1 each way, as the area is a divisor in the next line.
  const Vec2 pixels = glm::max(output, 1);
  // One factor for both sides keeps the proportions: 3840 by 2160 has 2.25 times the permitted
  // pixels, so each side is divided by 1.5, giving about 2560 by 1440. Smaller windows keep their
  // size.
  const Vec2 size = glm::ceil(pixels * std::min(1.0f, std::sqrt(kMostPixels / (pixels.x * pixels.y))));
  // The size alone does not decide: after a device reset the texture is gone although the size is
  // the same.
  if (screen && size == Scene::Get().ScreenSize()) return;

  if (screen) SDL_DestroyTexture(screen);
  // Show copies rows of Pixel into this texture without converting them, so the format here and
  // the layout of Pixel must agree.
  screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
  if (!screen) throw std::runtime_error(fmt::format("cannot draw in the window: {}", SDL_GetError()));
  SDL_SetTextureScaleMode(screen, SDL_ScaleModeLinear);
  Scene::Get().SetScreenSize(size);
  // The new texture has no picture yet, so a partial update would not be enough.
  damaged = true;
}

Vec2 ToScreen(int x, int y) {
  glm::ivec2 size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  // SDL gives mouse positions in window units, which differ from drawn pixels on high-density
  // displays and in large windows. In a window of 1920 by 1080 with a screen of 2560 by 1440, the
  // point 960, 540 becomes 1280, 720.
  return Vec2{x, y} * Scene::Get().ScreenSize() / Vec2{glm::max(size, 1)};
}

void HandleKey(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  // Handled before the check for repeats, so that holding the key goes on deleting. The keys below
  // act once per press.
  if (key == SDLK_BACKSPACE) Input::PressKey(Key::Backspace);
  if (event.repeat) return;
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) Input::PressKey(Key::Back);
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) Input::PressKey(Key::Enter);
  if (key == SDLK_v && event.keysym.mod & KMOD_CTRL) Input::PressKey(Key::Paste);
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::ChangeFocus(true);
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::ChangeFocus(false);
  if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) damaged = true;
}

/// SDL reports the first finger as the mouse, so touch needs nothing of its own.
void Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: Application::Get().quitRequested = true; break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) Input::PointerDown(ToScreen(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) Input::PointerUp(ToScreen(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION: Input::PointerMove(ToScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEWHEEL:
      // Both wheel directions are merged into one number; scrolling right counts like scrolling
      // down.
      Input::Wheel(ToScreen(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY - event.wheel.preciseX);
      break;
    case SDL_TEXTINPUT: Input::TypeText(event.text.text); break;
    case SDL_KEYDOWN: HandleKey(event.key); break;
    case SDL_DROPFILE: Application::Get().onFileDropped(TakeSdlText(event.drop.file)); break;
    // Dropped text is not used, but the receiver of the event still has to free it.
    case SDL_DROPTEXT: SDL_free(event.drop.file); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    // A reset loses the texture's contents. Leaving null behind makes FollowWindowSize, which runs
    // after the events, create a new one.
    case SDL_RENDER_DEVICE_RESET: SDL_DestroyTexture(std::exchange(screen, nullptr)); break;
  }
}

void Show(Display& display, SteadyClock::time_point began) {
  // Leaves before the damaged flag is cleared, so a full upload that is due still happens once the
  // window is back.
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) return;
  PixelRect changed = display.Draw(began);
  const Bitmap& pixels = display.Pixels();
  // Clears the flag and widens the update to the whole picture.
  if (std::exchange(damaged, false)) changed = pixels.Area();
  if (changed.Empty()) return;

  const SDL_Rect area{changed.left, changed.top, changed.Width(), changed.Height()};
  // The pointer starts at the first changed pixel, but the pitch is that of a full bitmap row,
  // since the rows of the area lie that far apart in memory.
  SDL_UpdateTexture(screen, &area, pixels.Row(area.y) + area.x, pixels.width * sizeof(Pixel));
  // The whole texture is copied even for a small change, because SDL does not promise that the
  // back buffer keeps its contents after a present.
  SDL_RenderCopy(renderer, screen, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

}  // namespace

void Window::Open(const char* title, Vec2 size) {
  // Has to come first: the driver's name decides the hint and the kind of renderer below.
  const std::string_view driver = StartVideo();
  // The click that brings the window to the front then also counts as a press in the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The frame is already drawn when SDL gets it. A graphics driver would only add its memory to copy it.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = window ? SDL_CreateRenderer(window, -1, driver == "x11" ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
  if (!renderer) throw std::runtime_error(fmt::format("cannot open the window: {}", SDL_GetError()));
  SDL_SetWindowMinimumSize(window, kSmallestWidth, kSmallestHeight);
  // Needs the renderer, and gives the scene its screen size before the first frame.
  FollowWindowSize();
  LendDesktopServices();
  Audio::SetOutput(Audio::OpenSoundCard());
}

void Window::Run() {
  const Application& application = Application::Get();
  Display display;
  for (auto last = SteadyClock::now(); !application.quitRequested;) {
    // All waiting events are handled before the frame, so it sees the latest input and a quit
    // request ends the loop after this turn.
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    FollowWindowSize();
    const auto now = SteadyClock::now();
    // The time from the start of the last turn to the start of this one, so it includes drawing
    // and sleeping.
    RunFrame(std::chrono::duration<double>(now - std::exchange(last, now)).count());
    Show(display, now);
    (application.keepScreenAwake ? SDL_DisableScreenSaver : SDL_EnableScreenSaver)();

    const int frameRate = application.targetFrameRate > 0 ? application.targetFrameRate : kDefaultFrameRate;
    // Counts from the start of the turn, so the work done is part of the interval: at 60 frames a
    // second, 5 ms of work leave about 11.7 ms of sleep. A turn that took too long does not sleep,
    // and the lost time is not made up.
    std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / frameRate));
  }
  // The sound output is let go while SDL is still running.
  Audio::SetOutput(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_Quit();
}
