/*
 * Saves a dying object's path, which the error for a dead handle later quotes.
 */
#include "engine/base/ref.h"

#include <stdexcept>

void Living::MarkDead() {
  MarkDead([this] { return Path(); });
}

void ThrowDeadHandle(const Life* life) {
  throw std::logic_error(life ? "use of destroyed \"" + life->epitaph + "\"" : "use of an empty handle");
}
