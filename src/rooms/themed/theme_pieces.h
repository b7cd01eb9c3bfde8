#pragma once

#include "engine/scene/component.h"

/// The little shows that the themed rooms and their demonstrations have in common. A `cell` is a cell's object.
namespace ThemePieces {

inline constexpr float kFlightTime = 1;
/// Flies a copy of a hidden slot in from a point of the world, and then shows the slot.
void FlyIntoSlot(const Ref<Object>& slot, Vec3 from);

/// Lays the part of the picture that a slot shows into a found piece's "Scrap/Part", so that the two match.
void ShowPartOf(const Ref<Object>& slot, const Ref<Object>& piece);

/// Puts a character of the rescue theme, from 1, under `parent`, with its speech box and a burst. `pieces` holds the
/// templates.
void ShowCharacter(const Ref<Object>& pieces, const Ref<Object>& parent, int character, Vec3 position,
                   const std::string& words);

/// Shows one of the nine items, from 1, as a cell's daub mark and in the card's basket.
void SetNodeSelectIocnSprite(const Ref<Component>& card, const Ref<Object>& mark, int kind);

inline constexpr int kBubbleLives = 2;
inline constexpr float kShakeTime = 0.5f;
/// The bubble is blue with two lives, red with one, and gone with none.
void ShowBubble(const Ref<Object>& cell, int life);
void ShakeBubble(const Ref<Object>& cell, int life);

/// Plays a cell's sweep effect, and calls back after it unless the cell has gone.
void ShowNodesSelectEffect(const Ref<Component>& cell, Action<> then);

}  // namespace ThemePieces
