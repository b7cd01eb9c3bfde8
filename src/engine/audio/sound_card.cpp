// The audio output that really sounds, through SDL_mixer.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/base/console.h"
#include "engine/base/math.h"
#include "engine/base/muted_stderr.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 32;

uint32_t LittleEndian(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

/// Why the mixer cannot decode a clip as a WAV file within bounds, if it cannot. Left to guess, it would decode any
/// other format that it finds in the bytes. It reserves what a chunk claims before it reads it, so a few bytes could
/// claim gigabytes; and it brings the sound to its own rate, so a second at one sample a second would grow 44100
/// times. No sound is recorded below the telephone's rate.
std::optional<std::string> Unbearable(std::string_view wav) {
  constexpr size_t kFirstChunk = 12, kChunkHeader = 8, kRateInFormat = 4;
  constexpr uint32_t kLowestRate = 8000;
  if (wav.size() < kFirstChunk || !wav.starts_with("RIFF") || wav.substr(8, 4) != "WAVE") return "it is no WAV file";
  for (size_t at = kFirstChunk; at + kChunkHeader <= wav.size();) {
    const size_t length = LittleEndian(wav, at + 4);
    if (length > wav.size() - at - kChunkHeader) return "it is cut short";
    if (wav.substr(at, 4) == "fmt " && length >= kRateInFormat + 4) {
      const uint32_t rate = LittleEndian(wav, at + kChunkHeader + kRateInFormat);
      if (rate < kLowestRate) return fmt::format("its rate of {} samples a second is too low", rate);
    }
    at += kChunkHeader + length + length % 2;  // Chunks start at even places.
  }
  return std::nullopt;
}

class SoundCard : public AudioOutput {
 public:
  SoundCard() { Mix_AllocateChannels(kChannels); }
  ~SoundCard() override {
    Mix_HaltChannel(-1);
    m_Channels = {};
    Mix_CloseAudio();
  }

  void Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) override {
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return;  // Among so many sounds one more would not be heard.
    if (const auto problem = Unbearable(clip->wav)) {
      Console::Print(LogType::Warning, fmt::format("the sound \"{}\" is broken: {}", clip->name, *problem));
      return;
    }
    // A clip is decoded for each playing and let go after it, which is quick for WAV and keeps memory low. The stream
    // is closed here: the mixer does not close it on every failure, though asked to.
    SDL_RWops* stream = SDL_RWFromConstMem(clip->wav.data(), static_cast<int>(clip->wav.size()));
    Chunk chunk(Mix_LoadWAV_RW(stream, false));
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
      Console::Print(LogType::Warning, fmt::format("the sound \"{}\" is broken: {}", clip->name, Mix_GetError()));
      return;
    }
    m_Channels[channel] = {voice, std::move(chunk)};
    SetVolume(voice, volume);
    Mix_PlayChannel(channel, m_Channels[channel].chunk.get(), loop ? -1 : 0);
  }

  void Stop(Voice voice) override { OnChannelOf(voice, Mix_HaltChannel); }
  void SetPaused(Voice voice, bool paused) override { OnChannelOf(voice, paused ? Mix_Pause : Mix_Resume); }
  void SetVolume(Voice voice, float volume) override {
    OnChannelOf(voice, [&](int channel) { Mix_Volume(channel, static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME)); });
  }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
  struct Channel {
    Voice voice = 0;
    Chunk chunk;
  };

  template <class Step>
  void OnChannelOf(Voice voice, Step step) {
    for (int channel = 0; channel < kChannels; ++channel) {
      if (m_Channels[channel].voice == voice) step(channel);
    }
  }

  std::array<Channel, kChannels> m_Channels;
};

bool OpenDevice() {
  const MutedStderr muted;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
         Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0;
}

}  // namespace

std::unique_ptr<AudioOutput> Audio::OpenSoundCard() {
  if (OpenDevice()) return std::make_unique<SoundCard>();
  Console::Print(LogType::Warning, fmt::format("no sound card, so the game runs silent ({})", SDL_GetError()));
  return nullptr;
}
