#include "engine/base/ref.h"

#include <stdexcept>

void Living::MarkDead() {
  if (m_Life.use_count() > 1) m_Life->epitaph = Path();
  m_Life->alive = false;
}

void ThrowDeadHandle(const Life* life) {
  throw std::logic_error(life ? "use of destroyed \"" + life->epitaph + "\"" : "use of an empty handle");
}
