/*
 * Spells a play type as text, with "None" for any value outside the two families.
 */
#include "core/catalogues/game_play_type.h"

std::string ToString(GamePlayType type) {
  if (type == GamePlayType::ClassBingo) return "ClassBingo";
  return type == GamePlayType::SpecilBingo ? "SpecilBingo" : "None";
}
