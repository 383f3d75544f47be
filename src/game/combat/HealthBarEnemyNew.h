#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRenderer.h"

/// A health bar drawn in the world over one combatant. It starts invisible, shows up at its
/// designed colours whenever the health changes, stays for showTime and fades out over
/// hideSpeed. A value of 0 or less removes it at once. It is an object of its own (made from
/// the "HealthBar" template), not a child of the combatant, and is never pooled.
class HealthBarEnemyNew : public rt::Behaviour {
 public:
  /// The fill; its x scale is the health fraction.
  rt::Handle<rt::Transform> healthBar;
  /// Seconds the bar stays fully visible after a change.
  float showTime = 1.0f;
  /// Seconds the fade-out lasts (a duration, not a speed).
  float hideSpeed = 0.5f;
  rt::Handle<rt::SpriteRenderer> backgroundImage;
  rt::Handle<rt::SpriteRenderer> barImage;
  /// The designed colours of the two renderers.
  rt::Color oriBGImage;
  rt::Color oriBarImage;
  /// What the bar follows; when it is gone the bar stays where it is.
  rt::Handle<rt::Transform> target;
  /// Added to the target's position.
  rt::Vector3 offset{};

  /// Sets what the bar follows and the offset from it.
  void Init(rt::Transform* _target, rt::Vector3 _offset);
  /// Shows the bar at full opacity with the fill at `value` (the remaining fraction; above 1
  /// is not capped), and hides it again after showTime. 0 or less deactivates the bar.
  void UpdateValue(float value);
  /// Starts the fade-out; reached through the delayed call UpdateValue schedules.
  void HideBar();

  /// Captures the designed colours (set by the template) before anything can overwrite them.
  void OnCreate() override;
  /// Fills the bar and makes it invisible, unless a value has already been shown.
  void Start() override;
  /// Follows the target.
  void Update() override;

 private:
  void SetFill(float fraction);
  /// Set by the first UpdateValue.
  bool changed_ = false;
};
