#pragma once

#include "rooms/rules/demo_card.h"

/// Base of the demonstration cells of the themes that leave a cleared tile in place of a daub mark.
class ClearedDemoCell : public RulerBingoGridNode {
 public:
  void DoNodeSelect() override {
    RulerBingoGridNode::DoNodeSelect();
    seleced->SetActive(false);
    Child("Cleared")->SetActive(true);
  }

  void RestNode() override {
    RulerBingoGridNode::RestNode();
    Child("Cleared")->SetActive(false);
  }
};
