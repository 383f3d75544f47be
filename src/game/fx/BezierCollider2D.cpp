/*
 * Samples a cubic curve into a polyline once, at creation; moving the four points afterwards does
 * not by itself update the collider.
 */
#include "game/fx/BezierCollider2D.h"

#include "platform/physics/EdgeCollider2D.h"

rt::Vector3 BezierCollider2D::CalculateBezierPoint(float t, rt::Vector3 p0, rt::Vector3 handlerP0,
                                                   rt::Vector3 handlerP1, rt::Vector3 p1) {
  const float u = 1.0f - t;
  return p0 * (u * u * u) + handlerP0 * (3.0f * u * u * t) + handlerP1 * (3.0f * u * t * t) + p1 * (t * t * t);
}

std::vector<rt::Vector2> BezierCollider2D::calculate2DPoints() const {
  std::vector<rt::Vector2> points;
  points.push_back(firstPoint);
  for (int i = 1; i < pointsQuantity; ++i) {
    // The casts keep the division fractional: a quantity of 4 gives t = 0.25, 0.5 and 0.75, while
    // both ends are pushed exactly, outside the loop.
    const float t = static_cast<float>(i) / static_cast<float>(pointsQuantity);
    points.push_back(CalculateBezierPoint(t, firstPoint, handlerFirstPoint, handlerSecondPoint, secondPoint).xy());
  }
  points.push_back(secondPoint);
  return points;
}

void BezierCollider2D::OnCreate() {
  if (auto* edge = GetComponent<rt::EdgeCollider2D>()) edge->points = calculate2DPoints();
}
