#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

/// Scrolls up to three repeating backdrop layers, each by its own factor: on its own at a
/// constant speed, or with the camera. The layers' objects follow the camera (they are its
/// children in the level), and each picture slides inside its layer, so a layer with factor
/// f moves f world units on the screen for each world unit the camera moves: 1 stays with
/// the battlefield, smaller factors lie further back. The factor does not depend on the
/// width of the layer's picture.
class BackGroundControllerX : public rt::Behaviour {
 public:
  enum class Follow : int32_t {
    PhysicsStep = 0,
    EveryFrame = 1,
  };

  /// Scroll at autoScrollingSpeed (world units per second before the factor) instead of
  /// following the camera.
  bool autoScrolling = true;
  float autoScrollingSpeed = 1.0f;
  Follow timeBase = Follow::PhysicsStep;
  /// The three layers, each optional; Forceground is the front one.
  rt::Handle<rt::SpriteRenderer> Background;
  rt::Handle<rt::SpriteRenderer> Midground;
  rt::Handle<rt::SpriteRenderer> Forceground;
  float speedBG = 0.1f;
  float speedMG = 0.2f;
  float speedFG = 0.3f;
  /// The camera followed; the main camera.
  rt::Handle<rt::Camera> target;
  /// Camera x before the first frame.
  float startPosX = 0.0f;
  /// Scroll distance so far, in world units.
  float x = 0.0f;

  /// The texture offset (a fraction of one tile, in (-1, 1)) that shows `distance` world
  /// units of scroll on a layer with `factor` whose tile is `tileWidth` world units wide.
  static float OffsetFor(float distance, float factor, float tileWidth);

  void Start() override;
  /// Every frame after the frame's moves (EveryFrame), so the layers match this frame's camera.
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  void Tick(float dt);
};
