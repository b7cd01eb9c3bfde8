#pragma once

#include "engine/animation/clip.h"

/// Plays its object's clips, one at a time. A clip's name may be left empty to mean the default clip.
class Animation : public Component {
 public:
  void Describe(Schema& schema) override;
  void ReadNested(const Element& element) override;
  void CheckFields() const override;

  bool HasClip(std::string_view name = "") const { return FindClip(name) != nullptr; }
  /// Zero for a clip that it does not have.
  float Length(std::string_view name = "") const;
  bool IsPlaying(std::string_view name = "") const { return m_Playing && (name.empty() || m_Playing->name == name); }

  /// Takes the clip's first pose at once and plays it; with a negative speed, from its end back to its start.
  /// Does nothing for a clip that it does not have.
  void Play(std::string_view name = "", float speed = 1);
  /// Leaves the pose as it is. Without a name it stops whichever clip is playing.
  void Stop(std::string_view name = "");
  /// Takes the pose that a clip has at a time, without calling any of its operations.
  void Sample(std::string_view name, float time);

  /// Moves every playing clip on by one frame.
  static void AdvanceAll(float seconds);

  /// Whether the default clip starts whenever the object becomes active.
  bool playAutomatically = false;
  /// The first clip unless named.
  std::string defaultClip;

 private:
  using Setters = std::vector<Action<Vec4>>;

  void OnEnable() override;
  void OnDisable() override { Stop(); }

  const Clip* FindClip(std::string_view name) const;
  Setters BindTracks(const Clip& clip) const;
  static void Pose(const Clip& clip, const Setters& setters, float time);
  void Advance(float seconds);
  /// Returns false when one of the calls stopped or restarted the clip.
  bool RunCallsUpTo(float progress);

  std::vector<std::shared_ptr<const Clip>> m_Clips;
  const Clip* m_Playing = nullptr;
  std::shared_ptr<const Setters> m_Setters;
  float m_Speed = 1;
  /// Clip time covered in this pass, whichever way it runs.
  float m_Progress = 0;
  size_t m_CallsDone = 0;
  bool m_Listed = false;
};
