#include "engine/animation/animation.h"

#include <cmath>

REGISTER_COMPONENT(Animation);

namespace {
std::vector<Ref<Animation>> playingAnimations;
}

void Animation::Describe(Schema& schema) {
  schema.Field("playAutomatically", playAutomatically).Field("defaultClip", defaultClip).Copied(m_Clips);
  schema.Operation("Play", Bind([this] { Play(); })).Operation("Stop", Bind([this] { Stop(); }));
}

void Animation::ReadNested(const Element& element) { m_Clips.push_back(ClipLibrary::Read(element, *object())); }

void Animation::CheckFields() const {
  if (!defaultClip.empty() && !HasClip()) throw std::invalid_argument("unknown clip \"" + defaultClip + "\"");
}

void Animation::OnEnable() {
  if (playAutomatically && !m_Playing) Play();
}

const Clip* Animation::FindClip(std::string_view name) const {
  if (name.empty()) name = defaultClip;
  const auto found = std::ranges::find_if(m_Clips, [name](auto& clip) { return name.empty() || clip->name == name; });
  return found == m_Clips.end() ? nullptr : found->get();
}

float Animation::Length(std::string_view name) const {
  const Clip* clip = FindClip(name);
  return clip ? clip->length : 0;
}

void Animation::Play(std::string_view name, float speed) {
  const Clip* clip = FindClip(name);
  if (!clip) return;
  const auto setters = std::make_shared<const Setters>(BindTracks(*clip));
  m_Playing = clip;
  m_Setters = setters;
  m_Speed = speed;
  m_Progress = 0;
  m_CallsDone = 0;
  if (!std::exchange(m_Listed, true)) playingAnimations.emplace_back(this);
  Pose(*clip, *setters, speed < 0 ? clip->length : 0);
}

void Animation::Stop(std::string_view name) {
  if (!IsPlaying(name)) return;
  m_Playing = nullptr;
  m_Setters = nullptr;
}

void Animation::Sample(std::string_view name, float time) {
  if (const Clip* clip = FindClip(name)) Pose(*clip, BindTracks(*clip), time);
}

Animation::Setters Animation::BindTracks(const Clip& clip) const {
  Setters setters;
  for (const Clip::Track& track : clip.tracks) setters.push_back(BindTrack(track, *object()));
  return setters;
}

void Animation::Pose(const Clip& clip, const Setters& setters, float time) {
  for (size_t i = 0; i < setters.size(); ++i) setters[i](clip.tracks[i].curve.At(time));
}

bool Animation::RunCallsUpTo(float progress) {
  const Clip& clip = *m_Playing;
  const auto run = m_Setters;  // Every `Play` makes new ones, so they tell this run from a later one.
  const bool backward = m_Speed < 0;
  while (m_CallsDone < clip.calls.size()) {
    const Clip::Call& call = clip.calls[backward ? clip.calls.size() - 1 - m_CallsDone : m_CallsDone];
    if ((backward ? clip.length - call.time : call.time) > progress) break;
    ++m_CallsDone;
    if (const Ref<Object> target = Find(call.path)) Guarded(*target, FindOperation(*target, call.operation));
    if (m_Setters != run) return false;
  }
  return true;
}

void Animation::Advance(float seconds) {
  const Clip& clip = *m_Playing;
  const auto run = m_Setters;
  const float progress = m_Progress += seconds * std::abs(m_Speed);
  Pose(clip, *run, m_Speed < 0 ? clip.length - progress : progress);
  if (m_Setters != run || !RunCallsUpTo(progress) || progress < clip.length) return;

  if (clip.loop && clip.length > 0) {
    m_Progress = std::fmod(progress, clip.length);
    m_CallsDone = 0;
  } else {
    Stop();
  }
}

void Animation::AdvanceAll(float seconds) {
  for (size_t i = 0; i < playingAnimations.size(); ++i) {
    Animation* animation = playingAnimations[i].Get();
    if (animation && animation->m_Playing && animation->ActiveAndEnabled()) {
      Guarded(*animation, [&] { animation->Advance(seconds); });
    }
  }
  std::erase_if(playingAnimations, [](const Ref<Animation>& animation) {
    return !animation || !(animation->m_Listed = animation->IsPlaying());
  });
}
