#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

/// The target probe of a combatant: answers whether anything on the target layers is in
/// front of it, with a fan of lines ahead, a circle or a box. It reports only that
/// something is there, not what; the caller picks its target by other means.
class CheckTargetHelper : public rt::Behaviour {
 public:
  enum class CheckTargetType : int32_t {
    LookAHead = 0,
    Circle = 1,
    Box = 2,
  };

  CheckTargetHelper() { ticks_ = false; }

  CheckTargetType checkTargetType = CheckTargetType::LookAHead;
  /// Layers that count as targets.
  rt::LayerMask targetLayer;
  /// Origin of the tests; CheckTarget makes it the own transform when it is not set.
  rt::Handle<rt::Transform> checkPoint;
  /// LookAHead: how far ahead the fan reaches.
  float detectDistance = 5.0f;
  /// LookAHead: height of the segment the fan covers at its far end.
  float width = 5.0f;
  /// LookAHead: gaps between the lines; one more line than this is cast. 0 casts a single
  /// line to the fan's centre; a negative count casts none.
  int32_t numberLineCheck = 5;
  /// Circle: radius.
  float radius = 3.0f;
  /// Circle: centre offset from the origin; its x is mirrored to the facing side by every test.
  rt::Vector2 circleOffset{0.0f, 0.0f};
  /// Box: width and height.
  rt::Vector2 size{5.0f, 2.0f};
  /// Box: centre offset from the origin; its x is mirrored to the facing side by every test.
  rt::Vector2 boxOffset{0.0f, 0.0f};
  /// The direction of the latest test.
  int32_t dir = 1;
  /// The top end of the latest fan.
  rt::Vector3 limitUp{};

  /// Runs the configured test toward `direction` (+1 right; anything else counts as left)
  /// and tells whether a collider on targetLayer was found. Every line of a fan is cast.
  /// An unknown checkTargetType finds nothing.
  bool CheckTarget(int direction);
  /// The fan with `customDistance` as its reach, whatever checkTargetType says; stops at the
  /// first line that hits. Needs checkPoint set (by configuration or an earlier
  /// CheckTarget); without it nothing is cast, the answer is false and an error is logged
  /// once per probe.
  bool CheckTargetManual(int direction, float customDistance);

 private:
  bool reportedNoCheckPoint_ = false;

  /// Casts the fan from checkPoint; `stopAtFirst` ends it at the first hit.
  bool LookAhead(const rt::Transform& origin, int direction, float distance, bool stopAtFirst);
};
