#pragma once

#include "engine/scene/schema.h"

/// The buttons beside a room's cards: the one that turns the page, and the switch of the auto-daub.
class GameMainOprationCtrl : public Component {
 protected:
  virtual void OnCickAutoSelectBall(bool isAuto);

 private:
  void Start() override;
  void OnDestroy() override;

  /// Shows the room's page.
  void InitData();
  void OnIshowAutoSelectButtonSateChange(bool state);
};
