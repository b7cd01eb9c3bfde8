#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/base/element.h"
#include "engine/scene/schema.h"

/// Values keyed by time, written "0: 0; 0.3: 1.1 outBack; 0.5: 1". An ease after a value shapes the way to it.
class Curve {
 public:
  Curve() = default;
  /// Throws `std::invalid_argument` for a text it cannot read.
  explicit Curve(std::string_view keys, Ease defaultEase = Ease::Linear);

  /// Before the first key and after the last, their values hold.
  Vec4 At(float time) const;
  float Length() const { return m_Keys.empty() ? 0 : m_Keys.back().time; }

 private:
  struct Key {
    float time;
    Vec4 value;
    Ease ease;
  };
  std::vector<Key> m_Keys;
};

/// A piece of animation as a template describes it. Copies of an object share it.
struct Clip {
  /// Drives one property of the object at `path`: "active", a field of the object, or a field of a component.
  struct Track {
    std::string path;
    std::string property;
    Curve curve;
  };
  /// Calls an operation of a component of the object at `path`.
  struct Call {
    float time;
    std::string path;
    std::string operation;
  };

  /// Throws `ContentError` for anything that `owner`, the animated object, does not have.
  static Clip Read(const Element& element, Object& owner);

  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  /// In order of time.
  std::vector<Call> calls;
};

/// Sets the property that a track names; does nothing once the target is gone. Empty when there is no such property.
Action<Vec4> BindTrack(const Clip::Track& track, Object& owner);

/// The clips of a template that is kept, read once for every instance built from it: an effect that each daub builds
/// anew would otherwise read all its keys each time. The template's elements must outlive the library, as its clips
/// are found by their elements.
class ClipLibrary {
 public:
  /// While it lives, the animations built take their clips from `library`, or read them as usual when it is null.
  class Use {
   public:
    explicit Use(ClipLibrary* library) : m_Outer(std::exchange(current, library)) {}
    Use(const Use&) = delete;
    ~Use() { current = m_Outer; }

   private:
    ClipLibrary* m_Outer;
  };

  /// The clip of `element` for `owner`, which the library's template built. `Clip::Read` checks it against the first
  /// owner; the others, built from the same elements, have the same objects and fields.
  static std::shared_ptr<const Clip> Read(const Element& element, Object& owner);

 private:
  static inline ClipLibrary* current = nullptr;
  std::map<const Element*, std::shared_ptr<const Clip>> m_Clips;
};
