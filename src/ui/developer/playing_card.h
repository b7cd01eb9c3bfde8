#pragma once

#include "engine/scene/schema.h"

/// A playing card that flips between its children "Back" and "Face". A trial; no screen of the game carries it.
class PukerCtrl : public Component {
 public:
  /// Offers the two flips to clips.
  void Describe(Schema& schema) override;
  void ShowFace(float speed = 1);
  void ShowBack(float speed = 1);
  /// Shows one side at once.
  void SetBackAndFace(bool showFace);
  void SetPuker(int number);
  void ChangeBackSprite(SpriteRef sprite);

  int pukerNumber = 11;
  /// 1 with the face up, 0 with the back.
  int state = 0;

 protected:
  virtual void ChildAwake() {}
  virtual SpriteRef LoadSprite(int /*number*/) { return nullptr; }

 private:
  void Awake() override { ChildAwake(); }
};
