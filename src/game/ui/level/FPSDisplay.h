#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"

/// The frame-time overlay and the screen settings made once at start: it keeps itself across
/// scene loads, sets the target frame rate and the resolution, and smooths the real frame
/// time. One per run: a second one created (a first scene loaded again) removes itself.
class FPSDisplay : public rt::Behaviour {
 public:
  /// The one overlay of the run, or none.
  static inline rt::Handle<FPSDisplay> Instance;

  /// Smoothed real (unscaled) frame time in seconds; 0 until a frame has passed.
  float deltaTime = 0.0f;
  bool showInfor = true;
  rt::Vector2 resolution{1280.0f, 720.0f};
  int setFPS = 60;
  /// Full screen at `resolution` at start. Off on the desktop, where the window stays a
  /// window of the size it has until the player presses F11; a phone build turns it on.
  bool fullScreen = false;

  /// deltaTime += (frame time - deltaTime) * 0.1.
  static float Smooth(float deltaTime, float frameTime);
  /// The first overlay line: "20.0 ms (50 fps)", or "-- ms (-- fps)" while no frame time
  /// is known, so nothing is divided by zero.
  static std::string FrameTimeText(float deltaTime);
  /// Draws both overlay lines (frame time at (0, 0), the screen size at (250, 0)) in the
  /// debug overlay for this frame.
  static void DrawOverlay(float deltaTime);

  void OnCreate() override;
  void Start() override;
  void Update() override;
};
