// The part of `BingoCommonFunction` that the lists and maps of levels share.

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"

namespace BingoCommonFunction {

namespace {
constexpr float kCrouchTime = 0.2f;
// The move starts at 0.2 s and lasts 0.8 s, so the picture lands at 1.0 s; the other 0.5 s up to
// kJumpTime pass before idling resumes.
constexpr float kAirTime = 0.8f;
constexpr float kJumpTime = 1.5f;
}  // namespace

// Names must match exactly; any other text gives nullopt, which is distinct from the real type
// None.
std::optional<GamePlayType> ToGamePlayType(std::string_view name) {
  for (const GamePlayType type : {GamePlayType::None, GamePlayType::SpecilBingo, GamePlayType::ClassBingo}) {
    if (name == ToString(type)) return type;
  }
  return std::nullopt;
}

void PlayHeadPicIdieAnimaton(const Ref<Object>& headPic) {
  if (headPic) AnimationExtent::OrderPlay(headPic->Get<Animation>("Back"), BingoContString::ani_HeadPicIdie);
}

void PlayHeadPicJumpAnimation(const Ref<Object>& headPic, Vec3 position, Action<> callback) {
  // Without a picture the callback is not run either, so callers must not count on it in that
  // case.
  if (!headPic) return;
  const Ref<Animation> back = headPic->Get<Animation>("Back");
  AnimationExtent::MyStop(back, BingoContString::ani_HeadPicIdie, true);
  AnimationExtent::OrderPlay(back, BingoContString::ani_HeadPicJump);
  back->After(kCrouchTime, [=] { LinerTween::LinerMoveTo(headPic, position, kAirTime); });
  back->After(kJumpTime, [=] {
    PlayHeadPicIdieAnimaton(headPic);
    callback();
  });
}

void PlayHeadPicJumpAnimation(const Ref<Object>& headPic, Vec3 position, int count, Action<> callback,
                              Action<int> perJump) {
  if (!headPic) return;
  // At least one jump is made, so the division below is valid and the callback has a last jump to
  // follow.
  count = std::max(count, 1);
  const Vec3 start = headPic->Position();
  for (int i = 0; i < count; ++i) {
    // Jumps are spaced by kJumpTime so each ends before the next begins. With a count of 3 they
    // start at 0, 1.5 and 3 s and land at 1/3, 2/3 and all of the way from the starting point,
    // which is read once before the first.
    headPic->Get<Animation>("Back")->After(i * kJumpTime, [=] {
      perJump(i);
      PlayHeadPicJumpAnimation(headPic, Lerp(start, position, (i + 1.0f) / count), i + 1 == count ? callback : nullptr);
    });
  }
}

}  // namespace BingoCommonFunction
