#pragma once

#include "engine/scene/component.h"

/// The game-wide reactions to changes of the connection and to the messages that no screen waits for. It is part of
/// the first scene.
class MessageReciver : public Component {
  void Awake() override;
};
