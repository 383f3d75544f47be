#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace rt {
class GameObject;
}

/// The swipe hint: shown once, when the camera has stood still for showHelperIfCameraIdle
/// seconds while playing; never again on this device after DontShowAgain ("DontShowAgain"),
/// which the player's first drag of the field also does: a hint of a thing done once is
/// known. It waits its turn while another hint is shown (HintTurns).
class Helper_Swipe : public rt::Behaviour {
 public:
  Helper_Swipe() { ticks_ = false; }

  static constexpr const char* kKey = "DontShowAgain";

  /// Camera x at the last check that saw movement.
  float cameraLastPos = 0.0f;
  float showHelperIfCameraIdle = 5.0f;
  rt::Handle<rt::Transform> cameraMain;
  /// Scaled time of the last movement seen.
  float lastMoveTime = 0.0f;
  rt::Handle<rt::GameObject> helperObj;
  /// The hint has been shown once.
  bool isShown = false;

  /// Hides the hint and removes this component when the player asked for it never to show.
  void OnCreate() override;
  void Start() override;
  /// Every 0.1 s: hides the hint unless playing, shows it once after the idle time.
  void CheckingIdle();
  /// Stores the wish, hides the hint and removes this component.
  void DontShowAgain();
};
