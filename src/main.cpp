/*
 * Prepares the device, opens the window, loads the first scene and then runs the window.
 */
#include "engine/window.h"
#include "startup/launch.h"

int main(int argc, char** argv) {
  return Launch::Main(Launch::Host::Window, argc, argv, [](const Launch& launch) {
    launch.SetUpDevice();
    Window::Open("Lumenfold Bingo", launch.screenSize);
    launch.OpenFirstScene();
    Window::Run();
  });
}
