/*
 * Builds Box2D fixtures from a collider outline mapped into body space. Circles and chain segments
 * go straight to Box2D, while a polygon is cleaned, turned counter-clockwise and then kept whole,
 * cut into triangles or replaced by its hull. AddConvex is the last gate for polygon pieces, so
 * the steps before it may hand over slivers. New fixtures are appended to the caller's list, and
 * the order clean, orient, test for convexity matters, as each step relies on the one before.
 */
#include "platform/physics/FixtureBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/physics/Collider2D.h"

namespace rt {

namespace {

// Box2D merges polygon corners closer than half a linear slop and falls back to a unit box
// when too few are left, so every polygon handed to it is checked against these first.
constexpr float kMinEdge = b2_linearSlop;
// An absolute area in body units, so a polygon scaled down far enough yields no fixture.
constexpr float kMinArea = 1e-7f;
// Box2D mixes the friction of two touching fixtures as the root of their product, so two of these
// rub at 0.4 again.
constexpr float kFriction = 0.4f;
using Filter = FixtureBuilder::Filter;

// Positive when `b` points to the left of `a`; the turn, side and area tests below rest on this
// sign.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for counter-clockwise corners, negative for clockwise. The unit square
// (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(const std::vector<Vector2>& p) {
  float twice = 0.0f;
  for (size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
  return twice * 0.5f;
}

// Drops corners that repeat their neighbour or lie on the line through both neighbours,
// so the convexity test and ear clipping see proper corners only.
void Clean(std::vector<Vector2>& p) {
  bool changed = true;
  // Starts over after every removal, since the neighbours of the remaining corners have changed.
  // It may stop with two corners left, so callers check the size afterwards.
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      Vector2 prev = p[(i + p.size() - 1) % p.size()];
      Vector2 next = p[(i + 1) % p.size()];
      Vector2 a = p[i] - prev;
      Vector2 b = next - p[i];
      // Only the gap to the previous corner is measured; the gap to the next one is seen when that
      // corner has its turn.
      bool repeated = a.Magnitude() < kMinEdge;
      // Also a spike that doubles back on itself: it has no area.
      bool straight = std::fabs(Cross(a, b)) <= 1e-6f * a.Magnitude() * b.Magnitude();
      if (repeated || straight) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
}

// Needs counter-clockwise corners without straight ones: a zero turn fails, and a clockwise square
// fails at its first corner.
bool IsConvex(const std::vector<Vector2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vector2 a = p[(i + 1) % p.size()] - p[i];
    Vector2 b = p[(i + 2) % p.size()] - p[(i + 1) % p.size()];
    if (Cross(a, b) <= 0.0f) return false;
  }
  return true;
}

// True only for a proper crossing, where each segment has the other's ends on opposite sides.
// Touching at an end or lying on one line does not count.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool IsSimple(const std::vector<Vector2>& p) {
  const size_t n = p.size();
  // Edge `i` runs from corner `i` to the next. Starting at i + 2 skips the edge that shares a
  // corner with it.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

// Monotone chain: sorted by x, the corners give the lower hull from left to right, then the upper
// one back. The result is counter-clockwise. The list must not be empty, or size() - 1 would wrap.
std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vector2> hull(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], p[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = p[i];
  }
  // `t` keeps the finished lower hull from being popped while the upper one is built.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 1] - hull[k - 2], p[i - 1] - hull[k - 2]) <= 0) --k;
    hull[k++] = p[i - 1];
  }
  // The way back ends on the starting corner, so that repeat is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Expects a counter-clockwise triangle. Points on its border count as inside, which keeps EarClip
// from cutting an ear that another corner touches.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Counter-clockwise simple polygon -> counter-clockwise triangles.
std::vector<std::array<Vector2, 3>> EarClip(std::vector<Vector2> p) {
  std::vector<std::array<Vector2, 3>> out;
  // Each round cuts one corner off, so five corners give two ears and the last triangle, three in
  // all.
  while (p.size() > 3) {
    const size_t n = p.size();
    bool cut = false;
    for (size_t i = 0; i < n && !cut; ++i) {
      Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        if (InTriangle(p[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      cut = true;
    }
    if (!cut) break;  // only for input that is not simple; what was cut stays
  }
  if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
  return out;
}

// The definition points at `shape`, which must live until CreateFixture has cloned it. The owner
// is kept as a raw address, so the fixtures must go before their collider does.
b2FixtureDef Def(const b2Shape& shape, const Filter& filter, Collider2D& owner) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1.0f;
  def.friction = kFriction;
  def.restitution = 0.0f;
  def.isSensor = filter.sensor;
  def.filter.categoryBits = filter.category;
  def.filter.maskBits = filter.mask;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
  return def;
}

// A convex counter-clockwise piece of at most b2_maxPolygonVertices corners.
bool AddConvex(b2Body& body, const Vector2* p, size_t n, const Filter& filter, Collider2D& owner, std::vector<b2Fixture*>& out) {
  // The upper limit also guards the fixed array `v`.
  if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  float twice = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = p[i], b = p[(i + 1) % n];
    if ((b - a).Magnitude() < kMinEdge) return false;
    twice += Cross(a, b);
    v[i].Set(a.x, a.y);
  }
  // The area is signed, so a clockwise piece is refused here as well.
  if (twice * 0.5f < kMinArea) return false;
  // Corners that are not neighbours can also lie too close, as across a thin piece, and Box2D
  // would merge them.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j)
      if ((p[j] - p[i]).Magnitude() < kMinEdge) return false;
  b2PolygonShape shape;
  shape.Set(v, static_cast<int32>(n));
  b2FixtureDef def = Def(shape, filter, owner);
  out.push_back(body.CreateFixture(&def));
  return true;
}

// `p` is the caller's scratch list; it is changed.
bool AddPolygon(b2Body& body, std::vector<Vector2>& p, const Filter& filter, Collider2D& owner, std::vector<b2Fixture*>& out,
                bool& usedHull) {
  // Must come before IsConvex, which takes a straight corner for a dent.
  Clean(p);
  if (p.size() < 3) return false;
  float area = SignedArea(p);
  if (std::fabs(area) < kMinArea) return false;
  if (area < 0) std::reverse(p.begin(), p.end());
  if (!IsConvex(p)) {
    if (IsSimple(p)) {
      bool any = false;
      // The call stands before `|| any` so that every triangle is tried; the other way round the
      // first success would skip the rest.
      for (auto& t : EarClip(p)) any = AddConvex(body, t.data(), 3, filter, owner, out) || any;
      return any;
    }
    usedHull = true;
    // The hull may bring close or nearly straight corners together, hence the second cleaning.
    p = ConvexHull(p);
    Clean(p);
    if (p.size() < 3) return false;
  }
  // A fan of convex pieces sharing corner 0, each within Box2D's corner limit.
  const size_t maxCorners = static_cast<size_t>(b2_maxPolygonVertices);
  if (p.size() <= maxCorners) return AddConvex(body, p.data(), p.size(), filter, owner, out);
  bool any = false;
  // Ten corners give the pieces 0, 1 to 7 and 0, 7 to 9. The step of six makes each piece begin at
  // the last corner of the one before, so no gap is left between them.
  for (size_t start = 1; start + 1 < p.size(); start += maxCorners - 2) {
    std::vector<Vector2> piece{p[0]};
    for (size_t i = start; i < p.size() && piece.size() < maxCorners; ++i) piece.push_back(p[i]);
    any = AddConvex(body, piece.data(), piece.size(), filter, owner, out) || any;
  }
  return any;
}

}  // namespace

void FixtureBuilder::SetFilter(b2Fixture& fixture, const Filter& filter) {
  fixture.SetSensor(filter.sensor);
  // Starts from the fixture's present data so that its group index is kept.
  b2Filter data = fixture.GetFilterData();
  data.categoryBits = filter.category;
  data.maskBits = filter.mask;
  fixture.SetFilterData(data);
}

FixtureBuilder::Result FixtureBuilder::Build(b2Body& body, const ColliderShape& shape, const Affine2& toBody,
                                             const Filter& filter, Collider2D& owner, std::vector<b2Fixture*>& out) {
  switch (shape.kind) {
    case ColliderShape::Kind::Circle: {
      float r = shape.radius * toBody.MaxAxisScale();
      // Written this way round so that a NaN radius is refused too.
      if (!(r > 0.0f)) return Result::Nothing;
      b2CircleShape circle;
      Vector2 c = toBody.Apply(shape.center);
      circle.m_p.Set(c.x, c.y);
      circle.m_radius = r;
      b2FixtureDef def = Def(circle, filter, owner);
      out.push_back(body.CreateFixture(&def));
      return Result::Built;
    }
    case ColliderShape::Kind::Polygon: {
      // Kept from build to build: colliders rebuilt as objects are reused allocate nothing.
      thread_local std::vector<Vector2> p;
      p.clear();
      for (Vector2 v : shape.points) p.push_back(toBody.Apply(v));
      bool usedHull = false;
      if (!AddPolygon(body, p, filter, owner, out, usedHull)) return Result::Nothing;
      return usedHull ? Result::BuiltFromHull : Result::Built;
    }
    case ColliderShape::Kind::Chain: {
      bool any = false;
      // `i + 1 < size` holds for no pair in an empty or one-point chain, where size() - 1 could
      // wrap.
      for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
        Vector2 a = toBody.Apply(shape.points[i]), b = toBody.Apply(shape.points[i + 1]);
        // A short segment is skipped, not joined to the next, which still starts at its own point.
        if ((b - a).Magnitude() < kMinEdge) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
        b2FixtureDef def = Def(edge, filter, owner);
        out.push_back(body.CreateFixture(&def));
        any = true;
      }
      return any ? Result::Built : Result::Nothing;
    }
  }
  return Result::Nothing;
}

}  // namespace rt
