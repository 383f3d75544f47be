#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Collider2D.h"

namespace rt {

/// What a ray, line, circle or box query met. An empty hit (no collider) reads false.
/// The collider is a weak handle, so a hit kept across frames never dangles: it reads
/// false once its collider is destroyed.
struct RaycastHit2D {
  Handle<Collider2D> collider;
  /// Where the query met the collider's surface, in world units. For a hit at distance 0
  /// (the query started inside or overlapping): the collider's point nearest to the query's
  /// origin, or the origin itself when it lies inside the collider.
  Vector2 point{};
  /// The collider's surface normal at `point`, pointing out of it. For a hit at distance 0:
  /// the reverse of the query's direction (zero for a query without direction).
  Vector2 normal{};
  /// How far the query travelled before it met the collider.
  float distance = 0.0f;
  /// distance / the query's length (0 for an unlimited query).
  float fraction = 0.0f;

  explicit operator bool() const { return collider.Exists(); }
};

}  // namespace rt
