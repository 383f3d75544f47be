#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

/// The battlefield camera: the player drags horizontally to look along the battlefield and
/// the camera follows smoothly, never showing anything beyond limitLeft and limitRight.
///
/// Drags are presses on the battlefield (never one the interface took) while the level is
/// playing and the clock runs; paused or over, the camera still settles on its target. The
/// limits are applied again every frame, so a resized window never shows past them; when the
/// view is wider than the limits allow, the camera stands at their middle.
class CameraController : public rt::Behaviour {
 public:
  /// World x of the left and right edges the view may reach.
  float limitLeft = -6.0f;
  float limitRight = 1000.0f;
  /// Follow rate: the share of the way to the target covered per frame is moveSpeed times
  /// the physics step length.
  float moveSpeed = 2.0f;
  /// World units per 100 screen pixels of drag.
  float distanceScale = 1.0f;
  /// Pointer x (pixels) and camera x where the current drag began.
  float beginX = 0.0f;
  float beginCamreaPosX = 0.0f;
  bool isDragging = false;
  /// Where the camera is heading.
  rt::Vector3 target{-1.0f, 0.0f, 0.0f};
  /// Set once the start routine has run.
  bool allowWorking = false;
  /// Set once a drag of the player has moved the target: the player knows the field can be
  /// looked along.
  bool playerDragged = false;

  /// The width from the view's centre to its side edge, in world units.
  float CameraHalfWidth() const;
  /// `x` kept where the view stays within the limits (their middle when it cannot).
  float ClampToLimits(float x) const;

  void Start() override;
  void Update() override;

 private:
  rt::Routine Begin();
};
