/*
 * Answers whether a target collider lies on the facing side, using the shape chosen by
 * checkTargetType. CheckTarget fills in a missing checkPoint and dispatches, while
 * CheckTargetManual goes straight to the fan; both end in LookAhead for the line test.
 */
#include "game/archers/CheckTargetHelper.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"

bool CheckTargetHelper::CheckTarget(int direction) {
  if (!checkPoint) checkPoint = &transform();
  dir = direction;
  switch (checkTargetType) {
    case CheckTargetType::LookAHead:
      return LookAhead(*checkPoint, direction, detectDistance, false);
    case CheckTargetType::Circle: {
      // The absolute value comes first because the result is stored back: an x of 2 becomes -2
      // facing left and 2 again facing right. Multiplying by the direction alone would flip it on
      // each leftward test.
      circleOffset.x = std::fabs(circleOffset.x) * static_cast<float>(direction);
      const rt::Vector2 centre = checkPoint->position().xy() + circleOffset;
      return rt::Physics2D::OverlapCircleAny(centre, radius, targetLayer);
    }
    case CheckTargetType::Box: {
      boxOffset.x = std::fabs(boxOffset.x) * static_cast<float>(direction);
      const rt::Vector2 centre = checkPoint->position().xy() + boxOffset;
      return rt::Physics2D::OverlapBoxAny(centre, size, 0.0f, targetLayer);
    }
  }
  return false;
}

bool CheckTargetHelper::CheckTargetManual(int direction, float customDistance) {
  dir = direction;
  if (!checkPoint) {
    if (!reportedNoCheckPoint_)
      rt::Log::Error("CheckTargetHelper: CheckTargetManual on '" + gameObject().name +
                     "' has no checkPoint; it finds nothing");
    reportedNoCheckPoint_ = true;
    return false;
  }
  return LookAhead(*checkPoint, direction, customDistance, true);
}

bool CheckTargetHelper::LookAhead(const rt::Transform& origin, int direction, float distance, bool stopAtFirst) {
  const rt::Vector3 o = origin.position();
  const rt::Vector3 ahead = direction == 1 ? rt::Vector3{1, 0, 0} : rt::Vector3{-1, 0, 0};
  const rt::Vector3 up = origin.up();
  const rt::Vector3 far = o + ahead * distance;
  // Half the width above the centre line; the loop steps down from here along the origin's own up
  // axis.
  limitUp = far + up * (width * 0.5f);
  // With no gaps the spacing would be a division by zero; a single line to the centre of
  // the segment is the one fan that count can mean.
  if (numberLineCheck == 0) return static_cast<bool>(rt::Physics2D::Linecast(o.xy(), far.xy(), targetLayer));
  // Width 5 with 5 gaps gives a spacing of 1, so the six lines end at 2.5, 1.5, 0.5, -0.5, -1.5
  // and -2.5 from the centre.
  const float step = width * (1.0f / static_cast<float>(numberLineCheck));
  bool found = false;
  for (int i = 0; i <= numberLineCheck; ++i) {
    const rt::Vector3 end = limitUp - up * (step * static_cast<float>(i));
    if (rt::Physics2D::Linecast(o.xy(), end.xy(), targetLayer)) {
      found = true;
      if (stopAtFirst) break;
    }
  }
  return found;
}
