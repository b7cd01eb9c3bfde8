/*
 * Puts the halves of a letter on their cells, later joins them into one copy that flies to the
 * word row, and switches the entries of that row on and off. Fly reads the sprite and the rotation
 * that Show left on each cell's "Alphabet" image, so both cells need to have been shown first.
 */
#include "rooms/classic/pieces/letter_pieces.h"

#include <fmt/format.h>

#include "core/catalogues/constants.h"
#include "data/player_global_data.h"
#include "resources/resource_manager.h"
#include "ui/animation/linear_tween.h"
#include "ui/copies.h"

namespace LetterPieces {

// The sprite name is the letter counted from one, then the piece: mark 5 gives letter 1 and piece
// 1, hence "2_1". The mark must satisfy IsPiece.
void Show(const Ref<Object>& cell, int mark, int angle) {
  const Ref<Image> piece = cell->Get<Image>("Alphabet");
  ShowAtNativeSize(piece, ResourceManager::instance().LoadMulitSprite(
                              PlayerGlobalData::levelBundleName(), BingoContString::class_5_alphabetAtlasName,
                              fmt::format("{}_{}", LetterOf(mark) + 1, PieceOf(mark)), cell));
  // Negated because a positive z angle turns counterclockwise, while `angle` is clockwise.
  piece->object()->localEulerAngles = {0, 0, -angle};
  piece->SetActive(true);
}

// The first cell fills half "0" and the second half "1", so the caller passes them in that order.
// The copy keeps the rotation of the second cell, which fits both only if they were shown at the
// same angle.
void Fly(const Ref<Component>& card, const Ref<Object>& source, const Ref<Object>& firstCell,
         const Ref<Object>& secondCell, const Ref<Object>& entry, Action<> callback) {
  constexpr float kLiftTime = 0.5f, kFlightTime = 1;
  const Ref<Object> letter = ShowCopy(source, card->object(), firstCell->Position());
  for (const auto& [cell, half] : {std::pair{firstCell, "0"}, {secondCell, "1"}}) {
    const Ref<Image> piece = cell->Get<Image>("Alphabet");
    ShowAtNativeSize(letter->Get<Image>(half), piece->sprite);
    letter->localEulerAngles = piece->object()->localEulerAngles;
    piece->SetActive(false);
    // Without its piece, its number and its daub mark, the cell would look untouched.
    if (const Ref<Object> done = cell->Find("Done")) done->SetActive(true);
  }
  // On this way out the callback does not run.
  if (!entry) return;

  LinerTween::LinerScaleTo(letter, {1.2f, 1.2f, 1}, kLiftTime);
  LinerTween::LinerLocalRotationTo(letter, Vec3{0}, kLiftTime);
  card->After(kLiftTime, [card, letter, entry] {
    LinerTween::LinerScaleTo(letter, {0.5f, 0.5f, 1}, kFlightTime);
    // In the card's own space, so that it arrives even when the page turns meanwhile.
    const Vec2 place = card->object()->LocalToWorld().Inverse() * Vec2{entry->Position()};
    LinerTween::LinerLocalMoveTo(letter, {place, 0}, kFlightTime);
  });
  // Fires after 0.5 + 1 seconds, when the flight ends, so the entry lights up as the copy
  // disappears.
  card->After(kLiftTime + kFlightTime, [letter, entry, callback] {
    entry->SetActive(true);
    Destroy(letter);
    callback();
  });
}

}  // namespace LetterPieces

void WordRow::ShowAllProgress(bool isShow) const {
  for (int i = 0; i < _progressList->ChildCount(); ++i) ShowProgress(isShow, i);
}

void WordRow::ShowProgress(bool isShow, int index) const {
  if (const Ref<Object> entry = GetProgress(index)) entry->SetActive(isShow);
}

// An index out of range gives null, which ShowProgress passes over.
Ref<Object> WordRow::GetProgress(int index) const {
  return index >= 0 && index < _progressList->ChildCount() ? _progressList->ChildAt(index) : nullptr;
}
