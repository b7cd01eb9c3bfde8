/*
 * Flips a card by playing one clip forward for the face and backward for the back. The picture of
 * the face comes from LoadSprite, which a subclass supplies.
 */
#include "ui/developer/playing_card.h"

#include "engine/widgets/image.h"
#include "ui/animation/clip_playback.h"

REGISTER_COMPONENT(PukerCtrl);

namespace {
constexpr char kFlipClip[] = "PukerRotation";
}

void PukerCtrl::Describe(Schema& schema) {
  // The lambdas give clips a call without arguments, so these flips run at the default speed of 1.
  schema.Operation("ShowFace", Bind([this] { ShowFace(); })).Operation("ShowBack", Bind([this] { ShowBack(); }));
}

void PukerCtrl::ShowFace(float speed) {
  AnimationExtent::OrderPlay(TryGet<Animation>(), kFlipClip, speed);
  // Set as the flip starts, not when the clip has ended.
  state = 1;
}

void PukerCtrl::ShowBack(float speed) {
  AnimationExtent::ReserverPlay(TryGet<Animation>(), kFlipClip, speed);
  state = 0;
}

void PukerCtrl::SetBackAndFace(bool showFace) {
  Child("Face")->SetActive(showFace);
  Child("Back")->SetActive(!showFace);
}

void PukerCtrl::SetPuker(int number) {
  pukerNumber = number;
  // The base LoadSprite returns null, so without an override the face gets no sprite.
  Get<Image>("Face")->sprite = LoadSprite(number);
}

void PukerCtrl::ChangeBackSprite(SpriteRef sprite) { Get<Image>("Back")->sprite = std::move(sprite); }
