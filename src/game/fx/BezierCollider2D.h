#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

/// Outline points along one cubic Bézier curve. On creation it gives them to the edge
/// collider on the same object, when there is one, so a curved ground can be described by
/// its four points.
class BezierCollider2D : public rt::Component {
 public:
  BezierCollider2D() { ticks_ = false; }

  /// The end points.
  rt::Vector2 firstPoint{};
  rt::Vector2 secondPoint{};
  /// The control points next to each end.
  rt::Vector2 handlerFirstPoint{};
  rt::Vector2 handlerSecondPoint{};
  /// Number of segments.
  int pointsQuantity = 0;

  /// u³·p0 + 3u²t·handlerP0 + 3ut²·handlerP1 + t³·p1, with u = 1 − t.
  static rt::Vector3 CalculateBezierPoint(float t, rt::Vector3 p0, rt::Vector3 handlerP0, rt::Vector3 handlerP1,
                                          rt::Vector3 p1);
  /// firstPoint, the curve at t = i / pointsQuantity for i = 1 .. pointsQuantity − 1, then
  /// secondPoint: pointsQuantity + 1 points, or just the two ends for 1 or less.
  std::vector<rt::Vector2> calculate2DPoints() const;

  /// Fills the edge collider on the same object, if any.
  void OnCreate() override;
};
