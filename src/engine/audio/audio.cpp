/*
 * Routes sound to one current output and numbers each playing, so that callers can later stop or
 * change it by that number. The recording output keeps a list instead of sounding; its setters
 * find an entry by voice and change its state, which the queries then read.
 */
#include "engine/audio/audio.h"

#include <algorithm>

namespace {
std::unique_ptr<AudioOutput> currentOutput;
// Raised before each use, so the first voice is 1 and 0 stands for none.
AudioOutput::Voice lastVoice = 0;
}  // namespace

AudioClipRef AudioClip::FromBytes(std::string wav, std::string name) {
  return std::make_shared<AudioClip>(AudioClip{std::move(name), std::move(wav)});
}

AudioOutput& Audio::Output() {
  // Stands in while no output is set, so callers need no null check.
  static AudioOutput silence;
  return currentOutput ? *currentOutput : silence;
}

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) { currentOutput = std::move(output); }

AudioOutput::Voice Audio::Play(const AudioClipRef& clip, float volume, bool loop) {
  ++lastVoice;
  // A null clip still uses up a number; the caller gets a voice that no output knows, and stopping
  // it finds nothing.
  if (clip) Output().Play(lastVoice, clip, volume, loop);
  return lastVoice;
}

void Audio::PlayOnce(const AudioClipRef& clip, float volume) { Play(clip, volume, false); }

RecordingAudioOutput& RecordingAudioOutput::Install() {
  Audio::SetOutput(std::make_unique<RecordingAudioOutput>());
  // The cast holds because the line above has just installed this type.
  return static_cast<RecordingAudioOutput&>(Audio::Output());
}

std::vector<std::string> RecordingAudioOutput::Played() const {
  std::vector<std::string> names;
  for (const Sound& sound : sounds) names.push_back(sound.name);
  return names;
}

std::vector<std::string> RecordingAudioOutput::Looping() const {
  std::vector<std::string> names;
  for (const Sound& sound : sounds) {
    if (sound.loop && !sound.stopped && !sound.paused && sound.volume > 0) names.push_back(sound.name);
  }
  return names;
}

void RecordingAudioOutput::Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) {
  sounds.push_back({voice, clip->name, volume, loop});
}

void RecordingAudioOutput::Stop(Voice voice) {
  if (Sound* sound = Find(voice)) sound->stopped = true;
}

void RecordingAudioOutput::SetVolume(Voice voice, float volume) {
  if (Sound* sound = Find(voice)) sound->volume = volume;
}

void RecordingAudioOutput::SetPaused(Voice voice, bool paused) {
  if (Sound* sound = Find(voice)) sound->paused = paused;
}

RecordingAudioOutput::Sound* RecordingAudioOutput::Find(Voice voice) {
  // The pointer lasts only until the next `Play`, which may move the vector's elements.
  const auto found = std::ranges::find(sounds, voice, &Sound::voice);
  return found == sounds.end() ? nullptr : &*found;
}
