#include "platform/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

// Sweeps stop when the gap is this small: the reported distance is short of the exact
// contact by at most this much along the normal.
constexpr float kSweepTolerance = 1e-4f;
constexpr int kSweepIterations = 50;

b2AABB WorldBox(const b2Fixture& f) {
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
  return box;
}

float FarthestCorner(const b2AABB& box, b2Vec2 o) {
  float dx = std::max(std::fabs(box.lowerBound.x - o.x), std::fabs(box.upperBound.x - o.x));
  float dy = std::max(std::fabs(box.lowerBound.y - o.y), std::fabs(box.upperBound.y - o.y));
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

bool ShapeTests::RayThroughBox(const b2AABB& box, b2Vec2 o, b2Vec2 d, float& enter, float& exit) {
  enter = 0.0f;
  exit = std::numeric_limits<float>::infinity();
  const float lo[2] = {box.lowerBound.x, box.lowerBound.y};
  const float hi[2] = {box.upperBound.x, box.upperBound.y};
  const float origin[2] = {o.x, o.y};
  const float dir[2] = {d.x, d.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(dir[axis]) < 1e-12f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - origin[axis]) / dir[axis];
    float t2 = (hi[axis] - origin[axis]) / dir[axis];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  return true;
}

void ShapeTests::ExactProxy(const b2Fixture& fixture, b2DistanceProxy& out) {
  out.Set(fixture.GetShape(), 0);
  if (fixture.GetType() != b2Shape::e_circle) out.m_radius = 0.0f;
}

bool ShapeTests::Contains(const b2Fixture& fixture, b2Vec2 point) {
  if (fixture.GetType() == b2Shape::e_edge || fixture.GetType() == b2Shape::e_chain) return false;
  return fixture.TestPoint(point);
}

bool ShapeTests::Ray(const b2Fixture& fixture, b2Vec2 origin, b2Vec2 direction, float maxDistance, float& distance,
                     b2Vec2& normal) {
  // Box2D measures the hit as a fraction of the segment it is given. Cutting the segment to
  // the part near the fixture keeps that fraction precise for long and unlimited rays.
  b2AABB box = WorldBox(fixture);
  box.lowerBound -= b2Vec2(0.01f, 0.01f);
  box.upperBound += b2Vec2(0.01f, 0.01f);
  float enter = 0.0f, exit = 0.0f;
  if (!RayThroughBox(box, origin, direction, enter, exit)) return false;
  if (enter > maxDistance) return false;
  float from = std::max(0.0f, enter - 1.0f);
  float to = std::min(maxDistance, exit + 1.0f);
  if (to <= from) return false;
  b2RayCastInput in;
  in.p1 = origin + from * direction;
  in.p2 = origin + to * direction;
  in.maxFraction = 1.0f;
  b2RayCastOutput out;
  if (!fixture.RayCast(&out, in, 0)) return false;
  distance = from + out.fraction * (to - from);
  if (distance > maxDistance) return false;
  normal = out.normal;
  return true;
}

float ShapeTests::Gap(const b2Fixture& fixture, const b2DistanceProxy& shape, const b2Transform& xf,
                      b2Vec2& nearest) {
  b2DistanceInput in;
  ExactProxy(fixture, in.proxyA);
  in.proxyB = shape;
  in.transformA = fixture.GetBody()->GetTransform();
  in.transformB = xf;
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  nearest = out.pointA;
  return out.distance;
}

bool ShapeTests::Sweep(const b2Fixture& fixture, const b2DistanceProxy& shape, const b2Transform& start,
                       b2Vec2 direction, float maxDistance, float& distance, b2Vec2& point, b2Vec2& normal) {
  float limit = maxDistance;
  if (!std::isfinite(limit)) {
    float extent = shape.m_radius;
    for (int i = 0; i < shape.m_count; ++i) extent = std::max(extent, shape.m_vertices[i].Length() + shape.m_radius);
    limit = FarthestCorner(WorldBox(fixture), start.p) + extent + 1.0f;
  }
  // Conservative advancement: the gap along the separating direction can close no faster
  // than the motion's component along it, so each advance stays short of contact and, for a
  // flat face, lands on it in one step. The distance is taken between the cores (radii
  // left out): with radii Box2D puts both witness points midway once the gap closes.
  b2DistanceInput in;
  ExactProxy(fixture, in.proxyA);
  in.proxyB = shape;
  in.transformA = fixture.GetBody()->GetTransform();
  in.transformB = start;
  in.useRadii = false;
  const float radii = in.proxyA.m_radius + in.proxyB.m_radius;
  b2Vec2 n = -direction;
  float t = 0.0f;
  for (int i = 0; i < kSweepIterations; ++i) {
    in.transformB.p = start.p + t * direction;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // Cores about to touch give witness points whose direction is noise; the normal then
    // stays the one of the last step taken at a larger gap.
    if (out.distance > kSweepTolerance || i == 0) {
      b2Vec2 apart = out.pointB - out.pointA;
      if (apart.Length() > 1e-6f) {
        n = apart;
        n.Normalize();
      }
    }
    const float gap = out.distance - radii;
    if (gap < kSweepTolerance) {
      distance = t;
      point = out.pointA + in.proxyA.m_radius * n;
      normal = n;
      return true;
    }
    float closing = -b2Dot(direction, n);
    if (closing <= 1e-6f) return false;
    t += gap / closing;
    if (t > limit) return false;
  }
  return false;
}

bool ShapeTests::Overlap(const b2Fixture& a, const b2Fixture& b) {
  // Boxes apart by more than a touch: apart, without a distance computation (the broad
  // phase's boxes are fattened, so it brings up many such pairs: the ground under every
  // arrow, the crowd under it).
  b2AABB boxA = WorldBox(a);
  const b2AABB boxB = WorldBox(b);
  boxA.lowerBound -= b2Vec2(kTouch, kTouch);
  boxA.upperBound += b2Vec2(kTouch, kTouch);
  if (!b2TestOverlap(boxA, boxB)) return false;
  b2DistanceInput in;
  ExactProxy(a, in.proxyA);
  ExactProxy(b, in.proxyB);
  in.transformA = a.GetBody()->GetTransform();
  in.transformB = b.GetBody()->GetTransform();
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance < kTouch;
}

}  // namespace rt
