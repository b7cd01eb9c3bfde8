/*
 * Holds at most one voice at a time and passes changes on to it; volume set while silent waits for
 * the next `Play`.
 */
#include "engine/audio/audio_source.h"

void AudioSource::Play() {
  Stop();
  if (clip && ActiveAndEnabled()) m_Voice = Audio::Play(clip, m_Volume, true);
}

void AudioSource::Stop() {
  if (m_Voice) Audio::Output().Stop(*m_Voice);
  m_Voice.reset();
  m_Paused = false;
}

void AudioSource::SetPaused(bool paused) {
  m_Paused = paused;
  if (m_Voice) Audio::Output().SetPaused(*m_Voice, paused);
}

void AudioSource::SetVolume(float volume) {
  m_Volume = Clamp01(volume);
  if (m_Voice) Audio::Output().SetVolume(*m_Voice, m_Volume);
}
