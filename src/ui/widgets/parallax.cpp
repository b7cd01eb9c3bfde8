#include "engine/scene/schema.h"

namespace {

/// Moves its object sideways by a fraction of another's movement, so that it seems to lie far behind that.
class Parallax : public Component {
  void Describe(Schema& schema) override { schema.Field("follow", m_Follow).Field("factor", m_Factor); }
  void LateUpdate() override { object()->anchoredPosition.x = m_Follow->anchoredPosition.x * m_Factor; }

  Ref<Object> m_Follow;
  float m_Factor = 0.5f;
};

REGISTER_COMPONENT(Parallax);

}  // namespace
