#pragma once

#include "core/json.h"
#include "engine/widgets/graphic.h"

/// Fades the colour of its object's graphic, or the alpha of its canvas group. Added by its own static operations.
class ColorAnimation : public Component {
 public:
  /// What follows a leg: swap the ends and run again, jump back and run again, or remove the component.
  enum class LoopType { PingPong, Reset, None };

  /// A second call during a fade changes its goal and duration, still measured from the first call.
  static void ColorTo(const Ref<Object>& target, Color color, float time, LoopType loopType = LoopType::None);
  static void OnlyCanvasGroup(const Ref<Object>& target, float alpha, float time, LoopType loopType = LoopType::None);
  static void DestroyColorAnimation(const Ref<Object>& target, bool isCover = false);

  /// Gives the graphic back the colour it had before the fade.
  void Cover();
  void SetInfor(Color color, float time, LoopType loopType = LoopType::None, bool isOnlyCanvasGroup = false);
  /// Takes the end colour from the entry "color", a text such as "#ff8800".
  void SetInfor(const Json& table);

 private:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void Show(Color color);
  void DoReset();

  Color m_StartColor = kWhite;
  Color m_EndColor = kWhite;
  Color m_ImageColor = kWhite;
  float m_Time = 0;
  std::optional<double> m_StartTime;
  LoopType m_LoopType = LoopType::PingPong;
  bool m_isOnlycanvaGroup = false;
  Ref<Graphic> m_Image;
  Ref<CanvasGroup> m_CanVansGroup;
};
