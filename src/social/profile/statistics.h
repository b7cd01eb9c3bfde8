#pragma once

#include "engine/scene/object.h"

/// The figures of a full profile, the player's own or another's.
struct ProfileStatistics {
  /// Fills the texts under `panel`.
  void ShowOn(const Ref<Object>& panel) const;

  int level = 1;
  int totalBingos = 0;
  int cardsPlayed = 0;
  /// A date, perhaps with a time after it.
  std::string firstLogin;
  int openThemes = 0;
  int completedPuzzles = 0;
  int friends = 0;
  int likes = 0;
};
