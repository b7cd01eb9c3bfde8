/*
 * Awake looks up the marker objects that the later calls rely on, then gives a derived class its
 * turn through ChildAwake. Balls, flying icons and texts, and time effects are all made by copying
 * a template child, filling in its text or sprite and setting it moving. Each flying copy and time
 * effect removes itself after a fixed time, while a ball shown as the current number stays until
 * the next one replaces it.
 */
#include "bingo/room/tool_overlay.h"

#include <fmt/core.h>
#include "bingo/card/number_lists.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"
#include "ui/copies.h"
#include "ui/effects/frame_animation.h"

namespace {

// The copy is destroyed after this many seconds whichever clip was asked for, so a clip passed as
// aniClipName has to fit within it.
constexpr float kIconLife = 1.5f;
constexpr float kTextLife = 1;

void PlayClip(const Ref<Object>& target, std::string_view clip, bool backward) {
  target->Get<Animation>()->Play(clip, backward ? -1 : 1);
}

}  // namespace

void BingoToolUiCtrl::Awake() {
  instance = this;
  moveSelecdStartPos = Child("SelecdMoveStarPos");
  m_BallShowPos = Child("Ball/Target");
  m_BallAnimaTionCreatePos = Child("Ball/AnimaCreatePos");
  m_BallAnimaTionDestroyPos = Child("Ball/AnimDestroyPos");
  // Runs last, so that a derived class finds the markers already set.
  ChildAwake();
}

BallColor BingoToolUiCtrl::GetBallColor(int number) {
  using enum BallColor;
  // The array is in column order, which differs from the order of the enum. Column 0 gives
  // BallRed, whose value is 2, so CreateBall copies the third child of "Ballprefabs"; those
  // children must stay in enum order.
  return std::array{BallRed, BallYellow, BallGreen, BallBlue, BallPurple}.at(ColumnOfNumber(number));
}

Ref<Object> BingoToolUiCtrl::CreateBall(BallColor color, int number) {
  const Ref<Object> ball = ShowCopy(Child("Ballprefabs")->ChildAt(static_cast<int>(color)), m_BallShowPos->Parent());
  ball->Get<Text>("Number")->text = std::to_string(number);
  return ball;
}

void BingoToolUiCtrl::ShowCurrentNumber(int number, bool isShowAnimation) {
  const float time = isShowAnimation ? 0.3f : 0;
  const Ref<Object> ball = CreateBall(number), old = std::exchange(m_CurrentBall, ball);
  ball->SetPosition(m_BallAnimaTionCreatePos->Position());
  LinerTween::LinerMoveTo(ball, m_BallShowPos->Position(), time);
  LinerTween::LinerMoveTo(old, m_BallAnimaTionDestroyPos->Position(), time);
  // The old ball shrinks while it leaves, in the same time as the new one takes to arrive.
  LinerTween::LinerScaleTo(old, Vec3{0.3f}, time);
  // The callback holds the old ball itself, because m_CurrentBall already refers to the new one by
  // the time it runs.
  After(time, [old] { ::Destroy(old); });
}

Ref<Object> BingoToolUiCtrl::Fly(std::string_view source, Vec3 position, float life, Action<> callback) {
  const Ref<Object> copy = ShowCopy(Child("FlyObj")->Child(source), Child("TempObjParent"), position);
  DestroyAfter(copy, life, Bind(std::move(callback)));
  return copy;
}

void BingoToolUiCtrl::ShowAddIconAndTextFly(Vec3 position, const SpriteRef& sprite, const std::string& text,
                                            Action<> callback, std::string_view aniClipName, bool isReserver) {
  const Ref<Object> icon = Fly("IconAndTextFly", position, kIconLife, std::move(callback))->Child("Icon");
  ShowAtNativeSize(icon->Get<Image>(), sprite);
  icon->Get<Text>("AddNumber")->text = text;
  PlayClip(icon, aniClipName, isReserver);
}

void BingoToolUiCtrl::ShowAddIconFly(Vec3 position, const SpriteRef& sprite, Action<> callback,
                                     std::string_view aniClipName, bool isReserver) {
  const Ref<Object> icon = Fly("IconFly", position, kIconLife, std::move(callback))->Child("Icon");
  ShowAtNativeSize(icon->Get<Image>(), sprite);
  PlayClip(icon, aniClipName, isReserver);
}

void BingoToolUiCtrl::ShowAddTextFly(Vec3 position, const std::string& text, Action<> callback,
                                     std::string_view aniClipName, bool isReserver) {
  const Ref<Object> label = Fly("TextFly", position, kTextLife, std::move(callback))->Child("AddNumber");
  label->Get<Text>()->text = text;
  PlayClip(label, aniClipName, isReserver);
}

void BingoToolUiCtrl::ShowTime(int time) {
  // Minutes are not carried into hours: 125 shows as "02:05" and 3725 as "62:05".
  Get<Text>("GameTime/Time")->text = fmt::format("{:02}:{:02}", time / 60, time % 60);
}

void BingoToolUiCtrl::ShowTimeEffect(std::string_view source, int change) {
  const Ref<Object> effect = ShowCopy(Child(source));
  // The sign is always written, so 10 becomes "+10"; ShowTimeReduceEffect passes its count
  // negated, so 5 becomes "-5".
  effect->Get<Text>("Time")->text = fmt::format("{:+}", change);
  effect->localScale = Vec3{0};
  LinerTween::LinerScaleTo(effect, Vec3{1}, 0.7f);
  effect->Child("Animation")->Add<UIAnimation>()->m_TimeInterval = 0.2f;
  // Growing takes 0.7 of this second, which leaves 0.3 at full size.
  DestroyAfter(effect, 1);
}
