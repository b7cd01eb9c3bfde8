#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/audio/audio_source.h"

/// Plays effects and looping music, as far as the player's two switches allow. A name is a clip in "Sound/"; a path
/// is a clip's whole key. Clips are loaded on first use and then kept.
class SoundManager : public SingleObject<SoundManager> {
 public:
  /// Once, as an effect; or with `isLoop` as music, which `isStop` ends.
  void PlayEffectSound(const std::string& name, bool isLoop = false, bool isStop = false);
  void PlaySound(const std::string& path, bool isLoop = false, bool isStop = false);
  /// The spoken call of a ball.
  void PlayNumber(int number);
  void PlayGetBingoSound(int bingoCount);
  void Play(const AudioClipRef& clip) const;

  /// Starts a loop unless it is playing, or stops it, whatever the switches say.
  void PlayBacksound(const std::string& path, bool canPlay);
  /// A loop that obeys the switch of the effects.
  void PlayLoopEffectSound(const std::string& path, bool isStop);
  bool BingoLoopSoundIsPlay(const std::string& name) const;
  void StopAllBackGroundMusic();

  static bool CanPlaySoundEffect();
  static bool CanPlayBackSound();

  /// Null when there is no such clip.
  AudioClipRef LoadAudioClip(const std::string& path);
  void Add(const std::string& path, const AudioClipRef& clip);
  AudioClipRef Get(const std::string& path) const;

 private:
  Ref<AudioSource> FreeSource();

  std::map<std::string, AudioClipRef> sounds;
  std::vector<Ref<AudioSource>> m_AudioCantaner;
  std::map<std::string, Ref<AudioSource>> m_WrokingAudioSource;
};
