/*
 * Advances counters by the frame time and hands their progress to a subclass, which turns it into
 * a number, a counted text or typed letters. The static functions reuse a counter that the object
 * already carries, so a second call replaces the settings of the first. The end state is shown
 * before OnTimeUp repeats the run, or removes the counter and reports.
 */
#include "ui/animation/timed_counters.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/text/utf8.h"

void TimedCounter::Update() {
  m_Elapsed += Clock::DeltaTime();
  const bool timeUp = m_Elapsed >= m_Time;
  // A time of 0 is up in the first frame, so nothing is divided by it. With a time of 2, an
  // elapsed 0.5 shows 0.25.
  Show(timeUp ? 1 : m_Elapsed / m_Time);
  // Show can run a caller's callback that destroys this counter, so it has to be checked again
  // here.
  if (timeUp && Alive()) OnTimeUp();
}

void LerpNumber::Lerp(const Ref<Object>& obj, float start, float end, float time, Action<float> callback,
                      LoopType type) {
  const Ref<LerpNumber> counter = obj->GetOrAdd<LerpNumber>();
  counter->m_Start = start;
  counter->m_End = end;
  counter->m_Time = time;
  counter->m_Type = type;
  counter->m_Callback = std::move(callback);
}

void LerpNumber::Lerp(const Ref<Object>& obj, int start, int end, float time, Action<int> callback, LoopType type) {
  const auto rounded = [callback](float value) { callback(static_cast<int>(std::nearbyint(value))); };
  Lerp(obj, static_cast<float>(start), static_cast<float>(end), time, rounded, type);
}

void LerpNumber::OnTimeUp() {
  // Both loop types start over from 0 and drop the overshoot. Reset repeats the same way, while
  // PingPong runs back from the old end.
  m_Elapsed = 0;
  if (m_Type == LoopType::PingPong) std::swap(m_Start, m_End);
  if (m_Type == LoopType::None) Destroy();
}

void TextNumberLerp::TextLerp(const Ref<Object>& obj, float start, float end, float time, ForMatNumber format,
                              Action<Ref<Text>> callback) {
  obj->GetOrAdd<TextNumberLerp>()->SetInfo(start, end, time, std::move(format), std::move(callback));
}

void TextNumberLerp::SetInfo(float start, float end, float time, ForMatNumber format, Action<Ref<Text>> callback) {
  m_Start = start;
  m_End = end;
  m_Time = time;
  m_Format = std::move(format);
  m_Callback = std::move(callback);
}

void TextNumberLerp::Show(float progress) {
  if (m_Format) Get<Text>()->text = m_Format(Lerp(m_Start, m_End, progress));
}

void TextNumberLerp::OnTimeUp() {
  Destroy();  // First, so that the callback can start another count.
  m_Callback(Get<Text>());
}

void TextPrint::TextLerp(const Ref<Object>& obj, std::string_view text, float time, Action<> callback) {
  if (obj->TryGet<Text>()) obj->GetOrAdd<TextPrint>()->SetInfo(text, time, std::move(callback));
}

void TextPrint::SetInfo(std::string_view text, float time, Action<> callback) {
  m_Letters = DecodeUtf8(text);
  m_Time = time;
  m_Callback = std::move(callback);
}

void TextPrint::Show(float progress) {
  // Cutting decoded letters, not bytes, keeps a multi-byte character whole. The count is rounded
  // down: 10 letters at 0.55 show 5.
  Get<Text>()->text = EncodeUtf8(m_Letters.substr(0, static_cast<size_t>(m_Letters.size() * progress)));
}

void TextPrint::OnTimeUp() {
  Destroy();
  m_Callback();
}
