/*
 * Runs the game under the driver's host and answers each non-blank line of standard input with
 * flushed JSON, checking for a requested quit before it reads another line.
 */
#include <iostream>

#include "driver/driver.h"
#include "engine/base/parse.h"

int main(int argc, char** argv) {
  return Launch::Main(Launch::Host::Driver, argc, argv, [](const Launch& launch) {
    Driver driver(launch);
    launch.OpenFirstScene();
    for (std::string line; !Application::Get().quitRequested && std::getline(std::cin, line);) {
      if (!Trimmed(line).empty()) std::cout << driver.Execute(line).Dump() << std::endl;
    }
  });
}
