#pragma once

#include <optional>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

/// Plays a clip in a loop, until it is stopped, disabled or destroyed.
class AudioSource : public Component {
 public:
  /// From the beginning.
  void Play();
  void Stop();
  void SetPaused(bool paused);
  bool IsPlaying() const { return m_Voice && !m_Paused; }

  void SetVolume(float volume);

  AudioClipRef clip;

 private:
  void OnDisable() override { Stop(); }

  std::optional<AudioOutput::Voice> m_Voice;
  float m_Volume = 1;
  bool m_Paused = false;
};
