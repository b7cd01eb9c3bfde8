#pragma once

#include "core/catalogues/constants.h"
#include "engine/scene/schema.h"

enum class BallColor { BallYellow, BallPurple, BallRed, BallBlue, BallGreen };

/// Base of the room's strip of tools: makes the balls, shows the countdown's time, and flies icons and texts off the
/// cards.
class BingoToolUiCtrl : public Component {
 public:
  static inline Ref<BingoToolUiCtrl> instance;

  static BallColor GetBallColor(int number);
  Ref<Object> CreateBall(int number) { return CreateBall(GetBallColor(number), number); }
  Ref<Object> CreateBall(BallColor color, int number);
  /// For a display of one ball only: the new one replaces the last.
  void ShowCurrentNumber(int number, bool isShowAnimation);

  // Each plays a clip at a point of the world, and calls back when it has gone.
  void ShowAddIconAndTextFly(Vec3 position, const SpriteRef& sprite, const std::string& text,
                             Action<> callback = nullptr,
                             std::string_view aniClipName = BingoContString::ani_IconAndTextAddFlyAni,
                             bool isReserver = false);
  void ShowAddIconFly(Vec3 position, const SpriteRef& sprite, Action<> callback = nullptr,
                      std::string_view aniClipName = BingoContString::ani_IconAddFlyAni, bool isReserver = false);
  void ShowAddTextFly(Vec3 position, const std::string& text, Action<> callback = nullptr,
                      std::string_view aniClipName = BingoContString::ani_TextAddFlyAni, bool isReserver = false);

  void ShowTime(int time);
  void ShowTimeAddEffect(int count) { ShowTimeEffect("GameTime/TimeAddEeffect", count); }
  void ShowTimeReduceEffect(int count) { ShowTimeEffect("GameTime/TimeReduceEeffect", -count); }

  /// Where the free daubs fly in from.
  Ref<Object> moveSelecdStartPos;

 protected:
  virtual void ChildAwake() {}
  virtual void ChildStart() {}
  virtual void ChildUpdate() {}

  // Markers: a ball's size, where it enters, and the tray's first slot.
  Ref<Object> m_BallShowPos;
  Ref<Object> m_BallAnimaTionCreatePos;
  Ref<Object> m_BallAnimaTionDestroyPos;

 private:
  void Awake() final;
  void Start() final { ChildStart(); }
  void Update() final { ChildUpdate(); }
  Ref<Object> Fly(std::string_view source, Vec3 position, float life, Action<> callback);
  void ShowTimeEffect(std::string_view source, int change);

  Ref<Object> m_CurrentBall;
};
