/*
 * Switching the effect off first makes the activation restart it, even mid-play.
 */
#include "store/shop/celebration.h"

void Celebrate(const Ref<Object>& effect, const Ref<Object>& goods) {
  effect->SetActive(false);
  effect->SetPosition(goods->Position());
  effect->SetActive(true);
}
