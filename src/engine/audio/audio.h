#pragma once

#include <memory>
#include <string>
#include <vector>

/// A sound as the bytes of a WAV file. Only an output that really plays it decodes it.
struct AudioClip {
  static std::shared_ptr<const AudioClip> FromBytes(std::string wav, std::string name);

  std::string name;
  std::string wav;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

/// Where sound goes. This base plays nothing.
class AudioOutput {
 public:
  /// Names one playing of a clip. It is harmless to use after the sound has ended.
  using Voice = int;

  virtual ~AudioOutput() = default;
  virtual void Play(Voice, const AudioClipRef&, float /*volume*/, bool /*loop*/) {}
  virtual void Stop(Voice) {}
  virtual void SetVolume(Voice, float) {}
  virtual void SetPaused(Voice, bool) {}
};

/// Notes what is played, for tests.
class RecordingAudioOutput : public AudioOutput {
 public:
  struct Sound {
    Voice voice;
    std::string name;
    float volume;
    bool loop;
    bool paused = false;
    bool stopped = false;
  };

  /// Makes a new one the output.
  static RecordingAudioOutput& Install();

  /// The clips' names, in the order they were started.
  std::vector<std::string> Played() const;
  /// The names of the loops that can be heard now.
  std::vector<std::string> Looping() const;

  void Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void SetPaused(Voice voice, bool paused) override;

  std::vector<Sound> sounds;

 private:
  Sound* Find(Voice voice);
};

namespace Audio {

/// Silent until the host sets another; null makes it silent again.
AudioOutput& Output();
void SetOutput(std::unique_ptr<AudioOutput> output);
/// The sound card, or, after one warning, null when there is none.
std::unique_ptr<AudioOutput> OpenSoundCard();

/// A null clip plays nothing.
AudioOutput::Voice Play(const AudioClipRef& clip, float volume, bool loop);
void PlayOnce(const AudioClipRef& clip, float volume = 1);

}  // namespace Audio
