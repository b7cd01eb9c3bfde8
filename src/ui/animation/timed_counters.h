#pragma once

#include "ui/animation/counting_text.h"

/// Base of the components that are added to an object, show something for a time and then remove themselves.
/// Being set up again while running does not restart the clock.
class TimedCounter : public Component {
 protected:
  /// `progress` runs from 0 to 1.
  virtual void Show(float progress) = 0;
  virtual void OnTimeUp() = 0;

  float m_Time = 0;
  float m_Elapsed = 0;

 private:
  void Update() override;
};

/// Reports a number running from a start to an end.
class LerpNumber : public TimedCounter {
 public:
  enum class LoopType { None, PingPong, Reset };

  static void Lerp(const Ref<Object>& obj, float start, float end, float time, Action<float> callback,
                   LoopType type = LoopType::None);
  static void Lerp(const Ref<Object>& obj, int start, int end, float time, Action<int> callback,
                   LoopType type = LoopType::None);

 private:
  void Show(float progress) override { m_Callback(::Lerp(m_Start, m_End, progress)); }
  void OnTimeUp() override;

  float m_Start = 0;
  float m_End = 0;
  LoopType m_Type = LoopType::None;
  Action<float> m_Callback;
};

/// Counts the number in its object's text.
class TextNumberLerp : public TimedCounter {
 public:
  using ForMatNumber = NumberFormat<float>;

  static void TextLerp(const Ref<Object>& obj, float start, float end, float time, ForMatNumber format,
                       Action<Ref<Text>> callback = nullptr);
  void SetInfo(float start, float end, float time, ForMatNumber format, Action<Ref<Text>> callback = nullptr);

 private:
  void Show(float progress) override;
  void OnTimeUp() override;

  float m_Start = 0;
  float m_End = 0;
  ForMatNumber m_Format;
  Action<Ref<Text>> m_Callback;
};

/// Writes its object's text letter by letter, like a typewriter.
class TextPrint : public TimedCounter {
 public:
  static void TextLerp(const Ref<Object>& obj, std::string_view text, float time, Action<> callback = nullptr);
  void SetInfo(std::string_view text, float time, Action<> callback = nullptr);

 private:
  void Show(float progress) override;
  void OnTimeUp() override;

  std::u32string m_Letters;
  Action<> m_Callback;
};
