#include "engine/animation/clip.h"

#include <cctype>

namespace {

void AllowOnly(const Element& element, std::initializer_list<std::string_view> names) {
  for (const auto& attribute : element.attributes) {
    if (std::ranges::find(names, attribute.name) == names.end()) {
      throw std::invalid_argument("<" + element.tag + "> has no attribute \"" + attribute.name + "\"");
    }
  }
}

template <class Described>
Action<Vec4> BindField(Described& target, std::string_view name) {
  const Schema::Entry field = Schema::Seek(target, name);
  if (!field.read || !field.animate) return nullptr;
  return BindTo(&target, std::bind_front(field.animate, field.address));
}

Clip::Track ReadTrack(const Element& element, Object& owner) {
  AllowOnly(element, {"path", "property", "keys", "ease"});
  const std::string property = element.Value("property");
  const Ease ease = ParseEase(element.Value("ease", property == "active" ? "step" : "linear"));
  Clip::Track track{element.Value("path"), property, Curve(element.Value("keys"), ease)};
  const Ref<Object> target = owner.Child(track.path);
  if (!BindTrack(track, owner)) throw std::invalid_argument(target->Path() + " has no \"" + property + "\" to animate");
  return track;
}

Clip::Call ReadCall(const Element& element, Object& owner) {
  AllowOnly(element, {"time", "path", "operation"});
  Clip::Call call{ParseFloat(element.Value("time")), element.Value("path"), element.Value("operation")};
  const Ref<Object> target = owner.Child(call.path);
  if (!FindOperation(*target, call.operation)) {
    throw std::invalid_argument(target->Path() + " has no operation \"" + call.operation + "\"");
  }
  return call;
}

}  // namespace

Curve::Curve(std::string_view keys, Ease defaultEase) {
  for (const std::string_view key : SplitList(keys, ';')) {
    const size_t colon = key.find(':');
    if (colon == key.npos) throw std::invalid_argument("the key \"" + std::string(key) + "\" lacks its colon");
    std::string_view value = Trimmed(key.substr(colon + 1));
    Ease ease = defaultEase;
    if (const size_t blank = value.rfind(' '); blank != value.npos && std::isalpha(uint8_t(value[blank + 1]))) {
      ease = ParseEase(value.substr(blank + 1));
      value = Trimmed(value.substr(0, blank));
    }
    const float time = ParseFloat(key.substr(0, colon));
    if (time < Length()) throw std::invalid_argument("keys must be in order of time");
    m_Keys.push_back({time, ParseVector(value), ease});
  }
  if (m_Keys.empty()) throw std::invalid_argument("a curve needs keys");
}

Vec4 Curve::At(float time) const {
  if (m_Keys.empty()) return Vec4{0};
  const auto next = std::ranges::upper_bound(m_Keys, time, {}, &Key::time);
  if (next == m_Keys.begin()) return next->value;
  const Key& last = *std::prev(next);
  if (next == m_Keys.end()) return last.value;
  return glm::mix(last.value, next->value, Eased(next->ease, (time - last.time) / (next->time - last.time)));
}

Clip Clip::Read(const Element& element, Object& owner) {
  const Element* reading = &element;
  try {
    if (element.tag != "Clip") throw std::invalid_argument("an <Animation> holds only <Clip> elements");
    AllowOnly(element, {"name", "length", "loop"});
    Clip clip{element.Value("name"), ParseFloat(element.Value("length", "0")),
              ParseBool(element.Value("loop", "false"))};
    for (const Element& child : element.children) {
      reading = &child;
      if (child.tag == "Track") {
        clip.length = std::max(clip.length, clip.tracks.emplace_back(ReadTrack(child, owner)).curve.Length());
      } else if (child.tag == "Call") {
        clip.length = std::max(clip.length, clip.calls.emplace_back(ReadCall(child, owner)).time);
      } else {
        throw std::invalid_argument("a <Clip> holds only <Track> and <Call> elements");
      }
    }
    std::ranges::stable_sort(clip.calls, {}, &Call::time);
    return clip;
  } catch (const std::logic_error& error) {
    throw ContentError(reading->where, error.what());
  }
}

Action<Vec4> BindTrack(const Clip::Track& track, Object& owner) {
  Object* target = owner.Find(track.path).Get();
  if (!target) return nullptr;
  if (track.property == "active") return BindTo(target, [target](Vec4 value) { target->SetActive(value.x > 0.5f); });
  if (Action<Vec4> set = BindField(*target, track.property)) return set;

  const MemberName wanted(track.property);
  for (const auto& component : target->OwnedComponents()) {
    if (!wanted.MayBelongTo(*component)) continue;
    if (Action<Vec4> set = BindField(*component, wanted.member)) return set;
  }
  return nullptr;
}

std::shared_ptr<const Clip> ClipLibrary::Read(const Element& element, Object& owner) {
  if (!current) return std::make_shared<const Clip>(Clip::Read(element, owner));
  std::shared_ptr<const Clip>& kept = current->m_Clips[&element];
  if (!kept) kept = std::make_shared<const Clip>(Clip::Read(element, owner));
  return kept;
}
