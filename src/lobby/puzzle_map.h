#pragma once

#include "engine/scene/component.h"

/// The map with a piece for each classic level whose puzzle is complete. The lobby opens it for a look; the classic
/// results open it to fly a new piece in.
class PlazzHomeUICtrl : public Component {
 public:
  /// Gets ready for `ShowFlyAniamtion`: hides the close button and the level's flying part, and with `isShowOther`
  /// shows the rest of its piece.
  void HiddenFlyObj(int level, bool isShowOther);
  void ShowFlyAniamtion(int level, Action<> callback);
  /// Slides in the choice between another round and the lobby.
  void ShowButtons();
  /// The last piece for a level past the end.
  Ref<Object> GetLevelObj(int level) const;

 private:
  void Awake() override;
  void Start() override;
  Routine FlyPieceIn(Ref<Object> flyobj, Action<> callback);

  Ref<Object> _backButton;
  Ref<Object> _levelMapList;
  Ref<Object> _flyobjStartPos;
  Ref<Object> _buttons;
};
