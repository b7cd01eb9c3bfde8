#pragma once

#include "engine/scene/component.h"

/// The lobby ("Dating"), where the player stays between rounds. None exists while a room is open.
class DatingUICtrl : public Component {
 public:
  static inline Ref<DatingUICtrl> instance;

  /// Start and stop the lobby's music.
  static void DatingOpenBackground();
  static void DatingCloseBackground();

  /// The start sequence, which each lobby runs once: clouds away, consent, then whatever is due to the player.
  void DoStartThing();
  /// Pays diamonds earned on the offer wall.
  void ShowRewarMesses(int rewardCount);

  /// Whether the start sequence runs on the first frame. Otherwise it waits for the start screen to close.
  bool autoDaStart = true;
  /// Raised at the end of the start sequence.
  Event<> onLoadFish;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void AskForRatingIfDue();
  static void DoFirstEntry();
  void PayInviteReward();

  /// `DoFirstEntry` has run in this process.
  static inline bool gameIsInit = false;
};
