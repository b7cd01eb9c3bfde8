#pragma once

#include "engine/scene/schema.h"

/// Keeps `orthographicSize`, half the height that a camera shows, large enough for the reference width to stay in
/// view on a narrow screen.
class CameraTest : public Component {
 public:
  void Describe(Schema& schema) override;

  float orthographicSize = 375;

 private:
  void Start() override { m_CameraOldorthographicSize = orthographicSize; }
  void Update() override;

  float m_RefenceWidth = 1334;
  float m_RefenceHeight = 750;
  float m_CameraOldorthographicSize = 0;
};

/// Caps the size that the layout gives to its object's text, through the object's layout element.
class MaxSizeCtrl : public Component {
 public:
  static constexpr float kNoCap = -1;

  void Describe(Schema& schema) override { schema.Field("maxWidth", maxWidth).Field("maxHeight", maxHeight); }

  float maxWidth = kNoCap;
  float maxHeight = kNoCap;

 private:
  void Update() override;
};
