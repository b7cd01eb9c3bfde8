#pragma once

#include "engine/scene/schema.h"

/// Shows its object's children one at a time, round and round.
class UIAnimation : public Component {
 public:
  void Describe(Schema& schema) override;

  void Play();
  void Stop(bool isHiddenCur = false);
  void HiddenCur() const { ShowFrame(m_CurFrameIndex, false); }

  /// Seconds per child.
  float m_TimeInterval = 0.05f;
  bool isAutoPlay = true;
  /// Once the last child has been reached, this is asked before every step; false stops the animation.
  Delegate<bool()> rounderFinish;

 private:
  void Start() override;
  void Update() override;
  void ShowFrame(size_t step, bool shown) const;

  std::vector<Ref<Object>> m_Children;
  size_t m_CurFrameIndex = 0;
  float m_StartTime = 0;
  bool m_CanPlay = false;
};
