#pragma once

#include "platform/core/Component.h"

namespace rt {

class GameObject;

/// Settings shared by a whole branch of the interface: the object it is on and every
/// object below. Alphas multiply down the hierarchy; interactable and blocksRaycasts are
/// AND-ed, so one group that says no decides for its whole branch. A group with
/// ignoreParentGroups starts the chain afresh. A disabled group counts for nothing.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { ticks_ = false; }

  /// Opacity of the branch, 0..1 (values outside are clamped when used).
  float alpha = 1.0f;
  /// Buttons and sliders of the branch react to the pointer. A non-interactable branch
  /// still takes touches (they go nowhere) unless blocksRaycasts is off too.
  bool interactable = true;
  /// The branch's widgets take touches; off, touches pass through to what lies under.
  bool blocksRaycasts = true;
  /// The groups above this one do not count for its branch.
  bool ignoreParentGroups = false;

  /// What the groups over `object` (its own included) allow, looked up through its parents.
  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace rt
