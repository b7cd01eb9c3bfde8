#pragma once

#include <optional>
#include "engine/scene/schema.h"

// Components for trying things out. No screen of the game carries them.

/// Turns `go_bg` a step with each sideways swipe.
class DragTest : public Component {
 public:
  void Describe(Schema& schema) override;

  Ref<Object> go_bg;
  float drag_angle = 10;
  float drag_time = 1.2f;

 private:
  void Update() override;

  std::optional<float> m_PressX;
};

/// Places copies of `go_` on a circle around its object, each facing outward. The radius is in the object's own units.
class CreatPointOnSphere : public Component {
 public:
  void Describe(Schema& schema) override;
  /// Places 120 copies on a widening spiral instead.
  void CreateSpiral();
  /// The turn, in degrees, with which something at `from` faces `to`.
  static float LookAtAngle(Vec3 from, Vec3 to);

  Ref<Object> go_;
  float radius = 3;
  /// The degrees between two copies.
  float angle_r = 20;

 private:
  void Start() override;
  void Place(float degrees, float distance);
};

/// Draws a list of values as a line across the screen.
class DrawChartLine : public Component {
 public:
  static inline Ref<DrawChartLine> instance;

  void Describe(Schema& schema) override { schema.Field("yStartPos", yStartPos); }
  /// The width and the height are fractions of the screen's.
  void DrawLine(const std::vector<int>& values, float width, float height);
  void Clearn() { object()->DestroyChildren(); }

  /// Where the smallest value lies, as a fraction of the screen's height.
  float yStartPos = 0.1f;

 private:
  void Awake() override { instance = this; }
};

/// Places its object `aroundRadius` ahead of another, and logs how the mouse moves.
class RotateAround : public Component {
 public:
  void Describe(Schema& schema) override;

  Ref<Object> aroundPoint;
  float aroundRadius = 0;
  float MouseSensitivity = 0.1f;

 private:
  void Start() override;
  void Update() override;

  Vec2 m_LastPointer{0};
};
