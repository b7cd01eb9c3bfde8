/*
 * Plays short effects on scene objects for the themed rooms: flights, speech, item marks, bubbles
 * and sweeps. Most work on copies of templates or on named children that are switched on and off.
 * Timers do the tidying up, so a call returns while its effect is still running.
 */
#include "rooms/themed/theme_pieces.h"

#include <fmt/core.h>
#include "data/player_global_data.h"
#include "engine/widgets/text.h"
#include "resources/resource_manager.h"
#include "ui/animation/linear_tween.h"
#include "ui/animation/show_clip.h"
#include "ui/copies.h"

void ThemePieces::FlyIntoSlot(const Ref<Object>& slot, Vec3 from) {
  const Ref<Object> copy = ShowCopy(slot, slot->Parent(), from);
  LinerTween::LinerMoveTo(copy, slot->Position(), kFlightTime);
  // The copy goes and the slot appears at the moment the flight ends, so the picture seems to stay
  // where it landed.
  DestroyAfter(copy, kFlightTime, BindTo(slot, [slot] { slot->SetActive(true); }));
}

void ThemePieces::ShowPartOf(const Ref<Object>& slot, const Ref<Object>& piece) {
  // A piece without that child is left as it is.
  if (const Ref<Object> part = piece->Find("Scrap/Part")) part->Get<Image>()->sprite = slot->Get<Image>()->sprite;
}

void ThemePieces::ShowCharacter(const Ref<Object>& pieces, const Ref<Object>& parent, int character, Vec3 position,
                                const std::string& words) {
  constexpr float kShowTime = 2, kBoxLife = 2.7f;
  // Further from the card's middle, the box would stick out.
  constexpr float kBoxReach = 100;
  // Characters count from 1 and children from 0, so character 3 is child 2.
  ShowCopy(pieces->Child("HeadPic")->ChildAt(character - 1), parent, position)->SetSiblingIndex(0);
  DestroyAfter(ShowCopy(pieces->Child("HeadPicShowEffect"), parent, position), kShowTime);

  const Ref<Object> box = ShowCopy(pieces->Child("MessageBox"), parent, position);
  // A box at 140 is pulled back to 100, and one at -140 to -100.
  box->anchoredPosition.x = std::clamp(box->anchoredPosition.x, -kBoxReach, kBoxReach);
  const Ref<Animation> speech = box->Get<Animation>("Message/Text");
  speech->Get<Text>()->text = words;
  AnimationExtent::OrderPlay(speech, "SamllJump");
  // The text starts to close after 2 seconds and the box goes at 2.7, which leaves 0.7 for the
  // closing animation.
  speech->After(kShowTime, [speech] { AnimationExtent::ReserverPlay(speech, "PopupOpen"); });
  DestroyAfter(box, kBoxLife);
}

void ThemePieces::SetNodeSelectIocnSprite(const Ref<Component>& card, const Ref<Object>& mark, int kind) {
  const SpriteRef sprite = ResourceManager::instance().LoadMulitSprite(PlayerGlobalData::levelBundleName(), "typeIcon",
                                                                       fmt::format("bg_{}", kind), card);
  // Without its sprite the item is shown neither on the cell nor in the basket.
  if (!sprite) return;
  ShowAtNativeSize(mark->Get<Image>(), sprite);
  mark->SetActive(true);
  card->Child("Basket/Found")->ChildAt(kind - 1)->SetActive(true);
}

void ThemePieces::ShowBubble(const Ref<Object>& cell, int life) {
  // Both colours are set on every call, so a bubble can go from any state to any other.
  cell->Child("PaoRed")->SetActive(life == 1);
  cell->Child("PaoBlue")->SetActive(life == kBubbleLives);
}

void ThemePieces::ShakeBubble(const Ref<Object>& cell, int life) {
  // Any count other than 1 shakes the blue bubble, so call this while the bubble still has a life.
  const Ref<Object> bubble = cell->Child(life == 1 ? "PaoRed" : "PaoBlue");
  Tween::ShakeRotation(bubble, {0, 0, 10}, kShakeTime);
  Tween::ShakeScale(bubble, {0.1f, 0.1f, 0}, kShakeTime);
}

void ThemePieces::ShowNodesSelectEffect(const Ref<Component>& cell, Action<> then) {
  constexpr float kSweepTime = 2;
  const Ref<Object> effect = cell->Child("SelectEffect");
  ShowAndPlay(effect);
  // The timer belongs to the cell. The effect is hidden before the callback, which may start
  // something new on the cell.
  cell->After(kSweepTime, [effect, then] {
    effect->SetActive(false);
    then();
  });
}
