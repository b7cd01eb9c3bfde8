/*
 * Creates the shared settings on first use and gives every caller that object.
 */
#include "engine/base/application.h"

Application& Application::Get() {
  static Application application;
  return application;
}
