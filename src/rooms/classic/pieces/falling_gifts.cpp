#include "rooms/classic/pieces/falling_gifts.h"

#include "ui/animation/linear_tween.h"
#include "ui/animation/show_clip.h"
#include "ui/copies.h"

namespace GiftObjects {

namespace {
constexpr float kMoveTime = 0.5f;
// The opening scene, in seconds from its start.
constexpr float kGatherAt = 0.5f, kOpenAt = 0.8f, kRewardsAt = 1.8f, kEndAt = 3.8f;
}  // namespace

void Place(const Ref<Object>& cell, const Ref<Object>& source) {
  ShowCopy(source, cell, cell->Position())->name = "gift";
}

void Drop(const Ref<Object>& fromCell, const Ref<Object>& toCell) {
  const Ref<Object> gift = fromCell->Child("gift");
  gift->SetParent(toCell, true);
  toCell->SetAsLastSibling();  // The gift falls in front of the cells above.
  // In the cell's own space, so that it lands there even when the page turns meanwhile.
  LinerTween::LinerLocalMoveTo(gift, Vec3{0}, kMoveTime);
}

void Open(const Ref<Component>& host, const Ref<Object>& scene, const std::vector<Ref<Object>>& gifts,
          Action<> showRewards, Action<> callback) {
  scene->SetActive(true);
  for (const Ref<Object>& gift : gifts) {
    gift->SetParent(scene, true);
    AnimationExtent::OrderPlay(gift->Get<Animation>("#0"));
    host->After(kGatherAt,
                [=] { LinerTween::LinerLocalMoveTo(gift, scene->Child("Gift")->LocalPosition(), kMoveTime); });
    DestroyAfter(gift, kOpenAt);
  }
  host->After(kOpenAt, [scene] {
    scene->Child("Back")->SetActive(true);
    ShowAndPlay(scene->Child("Gift"));
  });
  host->After(kRewardsAt, [scene, showRewards] {
    scene->Child("Rewards")->SetActive(true);
    showRewards();
  });
  host->After(kEndAt, [scene, callback] {
    for (const char* part : {"Gift", "Back", "Rewards", ""}) scene->Child(part)->SetActive(false);
    callback();
  });
}

}  // namespace GiftObjects
