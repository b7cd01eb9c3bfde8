/*
 * Turns a name or path into a clip, keeps the clip in `sounds`, and plays it once or on a source
 * held under its path. PlaySound is where the two ways part: one ends in Play, the other in
 * PlayBacksound, whose map `m_WrokingAudioSource` records the paths that were started and not yet
 * stopped. Sources come from a pool that grows when none is idle.
 */
#include "resources/sound_manager.h"

#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "resources/resource_manager.h"

using BingoContString::commonSoundBundle;

void SoundManager::PlayEffectSound(const std::string& name, bool isLoop, bool isStop) {
  PlaySound(commonSoundBundle + name, isLoop, isStop);
}

void SoundManager::PlaySound(const std::string& path, bool isLoop, bool isStop) {
  if (isLoop) {
    // A loop request while the music switch is off counts as a stop, so it also ends a loop
    // already started under that path.
    PlayBacksound(path, !isStop && CanPlayBackSound());
  } else {
    Play(LoadAudioClip(path));
  }
}

void SoundManager::PlayNumber(int number) { PlaySound(BingoContString::numberSoundBundle + std::to_string(number)); }

void SoundManager::PlayGetBingoSound(int bingoCount) {
  constexpr int kHighestFanfare = 8;
  // Counts above 8 share the last fanfare: 11 bingos play the clip whose name ends in 8.
  PlayEffectSound(BingoContString::sf_bingo + std::to_string(std::min(bingoCount, kHighestFanfare)));
}

void SoundManager::Play(const AudioClipRef& clip) const {
  if (CanPlaySoundEffect()) Audio::PlayOnce(clip);
}

void SoundManager::PlayBacksound(const std::string& path, bool canPlay) {
  // The path is already in the wanted state. Past this line a stop is sure to find its entry,
  // which `extract(path).mapped()` relies on.
  if (canPlay == m_WrokingAudioSource.contains(path)) return;
  if (!canPlay) {
    const Ref<AudioSource> source = m_WrokingAudioSource.extract(path).mapped();
    source->Stop();
    source->clip = nullptr;
  } else if (const AudioClipRef clip = LoadAudioClip(path)) {
    const Ref<AudioSource> source = m_WrokingAudioSource[path] = FreeSource();
    source->clip = clip;
    source->Play();
  }
}

void SoundManager::PlayLoopEffectSound(const std::string& path, bool isStop) {
  PlayBacksound(path, !isStop && CanPlaySoundEffect());
}

bool SoundManager::BingoLoopSoundIsPlay(const std::string& name) const {
  return m_WrokingAudioSource.contains(commonSoundBundle + name);
}

void SoundManager::StopAllBackGroundMusic() {
  // Walks a copy, because each stop takes its entry out of the map.
  for (const auto& [path, source] : std::map(m_WrokingAudioSource)) PlayBacksound(path, false);
}

bool SoundManager::CanPlaySoundEffect() {
  return AccountDataManager::GetInt(SampleDataKey::canPlayEffectSoundkey, 1) == 1;
}
bool SoundManager::CanPlayBackSound() {
  return AccountDataManager::GetInt(SampleDataKey::canPlayMusiceSoundkey, 1) == 1;
}

AudioClipRef SoundManager::LoadAudioClip(const std::string& path) {
  if (!sounds.contains(path)) {
    // The last slash stays with the first part. Without a slash, `rfind` gives npos, the sum wraps
    // to 0 and the whole path becomes the asset name.
    const size_t nameStart = path.rfind('/') + 1;
    Add(path, ResourceManager::instance().LoadAsset<AudioClip>(path.substr(0, nameStart), path.substr(nameStart)));
  }
  return Get(path);
}

void SoundManager::Add(const std::string& path, const AudioClipRef& clip) {
  // A failed load leaves no entry, so the next request tries again.
  if (clip) sounds.emplace(path, clip);
}

AudioClipRef SoundManager::Get(const std::string& path) const {
  return sounds.contains(path) ? sounds.at(path) : nullptr;
}

Ref<AudioSource> SoundManager::FreeSource() {
  const auto free = std::ranges::find_if(m_AudioCantaner, [](const auto& source) { return !source->IsPlaying(); });
  return free != m_AudioCantaner.end() ? *free : m_AudioCantaner.emplace_back(object()->Add<AudioSource>());
}
