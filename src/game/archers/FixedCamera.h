#pragma once

#include "platform/core/Behaviour.h"

/// Gives the main camera the same visible width on every screen shape: the width of the
/// design resolution (GameMode's) at the half-height orthographicSize. A wider screen sees
/// less height, a squarer one more; without a GameMode the camera keeps its own size.
///
/// With keepBottomEdge the view's bottom edge stays where the camera showed it before, so
/// the ground and the enemies on it keep their place above the interface's bottom row on
/// every shape; the camera's children (the backdrop that rides along with it) keep their
/// height in the world.
class FixedCamera : public rt::Behaviour {
 public:
  /// The half-width kept, in world units; set before the first frame.
  float fixedWidth = 0.0f;
  /// The camera's half-height at the design resolution.
  float orthographicSize = 3.8f;
  /// Move the camera up or down with its new size so that its bottom edge stays.
  bool keepBottomEdge = false;

  void Start() override;
};
