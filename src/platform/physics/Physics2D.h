/*
 * Gives static access to collision queries and settings without holding a world object. Each call
 * looks up world() afresh and passes its arguments on, so this class keeps no state of its own.
 * Queries first bring colliders marked as changed up to date, so a collider moved earlier in the
 * frame is met at its new place. Results come back as hits with distance and normal, as collider
 * pointers, or as a plain yes or no.
 */
#pragma once

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace rt {

/// Shorthands for the physics world of the current runtime; each forwards to the
/// PhysicsWorld operation of the same name (read the conventions there).
class Physics2D {
 public:
  static constexpr float kUnlimited = PhysicsWorld::kUnlimited;

  /// The current runtime's physics world (made on first use).
  static PhysicsWorld& world();
  static Vector2 gravity() { return world().gravity(); }
  // Also wakes every body, since a sleeping one would not respond to the new gravity.
  static void SetGravity(Vector2 g) { world().SetGravity(g); }
  static bool queriesHitTriggers() { return world().queriesHitTriggers(); }
  // Applies to the ray, cast and overlap queries alike: with false, trigger colliders are skipped
  // even when the mask holds their layer.
  static void SetQueriesHitTriggers(bool value) { world().SetQueriesHitTriggers(value); }
  // Passing false for ignore lets the two layers meet again. The layer table governs contacts and
  // trigger events, not queries, which go by their own mask.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) { world().IgnoreLayerCollision(a, b, ignore); }
  static bool GetIgnoreLayerCollision(int a, int b) { return world().GetIgnoreLayerCollision(a, b); }
  static void SetLayerCollisionMask(int layer, LayerMask mask) { world().SetLayerCollisionMask(layer, mask); }
  static LayerMask GetLayerCollisionMask(int layer) { return world().GetLayerCollisionMask(layer); }

  // Returns the nearest hit, or an empty one. Direction need not be unit length; if it is near
  // zero, or distance is not positive, only the origin is tested. An origin inside a collider
  // gives distance 0 and a normal against the ray.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kUnlimited,
                              LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().Raycast(origin, direction, distance, mask);
  }
  // Lists a collider once however many fixtures it has, nearest first, with equal distances
  // ordered by instance ID.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kUnlimited,
                                              LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().RaycastAll(origin, direction, distance, mask);
  }
  // The hit's fraction runs along the segment: from (0, 0) to (4, 0), a hit at distance 1 has
  // fraction 0.25.
  static RaycastHit2D Linecast(Vector2 start, Vector2 end, LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().Linecast(start, end, mask);
  }
  static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                               LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().LinecastAll(start, end, mask);
  }
  // A negative radius counts as 0. A collider already overlapped at the start is a hit at distance
  // 0.
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kUnlimited,
                                 LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().CircleCast(origin, radius, direction, distance, mask);
  }
  static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                 float distance = kUnlimited,
                                                 LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().CircleCastAll(origin, radius, direction, distance, mask);
  }
  // Size is the full width and height, its sign ignored, and angle is in degrees: size (2, 1) puts
  // the corners at ±1 and ±0.5 before turning.
  static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                              float distance = kUnlimited, LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().BoxCast(origin, size, angle, direction, distance, mask);
  }
  static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                              float distance = kUnlimited,
                                              LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().BoxCastAll(origin, size, angle, direction, distance, mask);
  }
  // Of several overlapping colliders the one with the lowest instance ID is returned, not the
  // nearest; null means none.
  static Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().OverlapCircle(point, radius, mask);
  }
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().OverlapCircleAll(point, radius, mask);
  }
  static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().OverlapBox(point, size, angle, mask);
  }
  // Sorted by instance ID, so the order says nothing about distance from the point.
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().OverlapBoxAll(point, size, angle, mask);
  }
  static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().OverlapPoint(point, mask);
  }
  /// Whether anything overlaps (see PhysicsWorld): for probes that need no collider.
  static bool OverlapCircleAny(Vector2 point, float radius, LayerMask mask = Layers::DefaultQueryLayers()) {
    // The search ends at the first overlap found, without working out which collider is oldest.
    return world().OverlapCircleAny(point, radius, mask);
  }
  static bool OverlapBoxAny(Vector2 point, Vector2 size, float angle, LayerMask mask = Layers::DefaultQueryLayers()) {
    return world().OverlapBoxAny(point, size, angle, mask);
  }
  // The "All" queries into a list the caller keeps (see PhysicsWorld).
  static int RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                        std::vector<RaycastHit2D>& results) {
    // Results is cleared first and the return value is its new size; reusing one list saves
    // allocations.
    return world().RaycastAll(origin, direction, distance, mask, results);
  }
  static int LinecastAll(Vector2 start, Vector2 end, LayerMask mask, std::vector<RaycastHit2D>& results) {
    return world().LinecastAll(start, end, mask, results);
  }
  static int CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit2D>& results) {
    return world().CircleCastAll(origin, radius, direction, distance, mask, results);
  }
  // A circle that stands still: hits have distance 0 and come in instance ID order, with point
  // left at zero to save computing it. StillCirclePoint supplies it for a chosen collider.
  static int CircleMeetsAll(Vector2 origin, float radius, LayerMask mask, std::vector<RaycastHit2D>& results) {
    return world().CircleMeetsAll(origin, radius, mask, results);
  }
  // Pass the same origin and radius as the CircleMeetsAll call. It reads the fixtures as they
  // stand, without syncing changes first, and returns origin if the circle does not meet the
  // collider or origin lies inside it.
  static Vector2 StillCirclePoint(const Collider2D& collider, Vector2 origin, float radius) {
    return world().StillCirclePoint(collider, origin, radius);
  }
  static int BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                        LayerMask mask, std::vector<RaycastHit2D>& results) {
    return world().BoxCastAll(origin, size, angle, direction, distance, mask, results);
  }
  static int OverlapCircleAll(Vector2 point, float radius, LayerMask mask, std::vector<Collider2D*>& results) {
    return world().OverlapCircleAll(point, radius, mask, results);
  }
  static int OverlapBoxAll(Vector2 point, Vector2 size, float angle, LayerMask mask,
                           std::vector<Collider2D*>& results) {
    return world().OverlapBoxAll(point, size, angle, mask, results);
  }
};

}  // namespace rt
