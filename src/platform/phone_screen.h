#pragma once

#include "engine/input/input.h"

/// Base of the screens that belong to the phone and cover the game. The back key is theirs, not the game's.
class PhoneScreen : public Component, public KeyHandler {
 protected:
  virtual void OnBack() = 0;

 private:
  // A tap takes the focus away, so it is claimed on every frame.
  void Update() override { Input::SetKeyboardFocus(this); }
  void OnKey(Key key) override {
    if (key == Key::Back) OnBack();
  }
  void OnText(const std::string&) override {}
};
