#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>

#include "platform/core/Layers.h"

namespace rt {

class Collider2D;
struct ColliderState;

/// Where queries look for colliders: one Box2D tree of fixture boxes per layer, so a query
/// walks only the layers of its mask. The controllers' many short rays look for the ground
/// and must not wade through every enemy standing near them, as they would in Box2D's one
/// broad phase. Internal to the physics world, which keeps it equal to the fixtures: a
/// collider is filed when its fixtures are built, moved when they move, taken out when they
/// go, and filed again when its object changes layer.
class QueryIndex {
 public:
  /// Files every fixture of the collider under its object's layer now (out of any former).
  void File(Collider2D& collider, ColliderState& state);
  /// Takes the collider's fixtures out.
  void Remove(ColliderState& state);
  /// The collider's fixtures moved (or its layer changed): their boxes follow.
  void Moved(Collider2D& collider, ColliderState& state);
  /// One fixture of the collider moved with its body, by `displacement` in the last step.
  void FixtureMoved(ColliderState& state, const b2Fixture& fixture, b2Vec2 displacement);

  /// Calls test(fixture, input) -> new max fraction for the fixtures of the mask's layers
  /// whose boxes the segment crosses (clipped as the calls answer, over every layer).
  /// Flattened: left to itself the compiler calls the tree walk's stack push out of line
  /// here, which made line casts a fifth slower.
  template <class Fn>
  [[gnu::flatten]] void RayCast(b2RayCastInput input, LayerMask mask, Fn&& test) const {
    struct Visitor {
      const b2DynamicTree& tree;
      float& clip;
      Fn& test;
      float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
        const float answer = test(*static_cast<b2Fixture*>(tree.GetUserData(proxy)), in.maxFraction);
        if (answer >= 0.0f && answer < clip) clip = answer;
        return answer;
      }
    };
    float clip = input.maxFraction;
    for (uint32_t layers = mask.value & occupied_; layers != 0; layers &= layers - 1) {
      const b2DynamicTree& tree = trees_[static_cast<size_t>(__builtin_ctz(layers))];
      Visitor visitor{tree, clip, test};
      input.maxFraction = clip;
      tree.RayCast(&visitor, input);
      if (clip <= 0.0f) return;
    }
  }
  /// Calls test(fixture) for the fixtures of the mask's layers whose boxes meet `box`.
  template <class Fn>
  void Query(const b2AABB& box, LayerMask mask, Fn&& test) const {
    struct Visitor {
      const b2DynamicTree& tree;
      Fn& test;
      bool QueryCallback(int32 proxy) {
        test(*static_cast<b2Fixture*>(tree.GetUserData(proxy)));
        return true;
      }
    };
    for (uint32_t layers = mask.value & occupied_; layers != 0; layers &= layers - 1) {
      const b2DynamicTree& tree = trees_[static_cast<size_t>(__builtin_ctz(layers))];
      Visitor visitor{tree, test};
      tree.Query(&visitor, box);
    }
  }

  /// As Query, until test(fixture) answers true; tells whether it did.
  template <class Fn>
  bool QueryUntil(const b2AABB& box, LayerMask mask, Fn&& test) const {
    struct Visitor {
      const b2DynamicTree& tree;
      Fn& test;
      bool met = false;
      bool QueryCallback(int32 proxy) {
        met = test(*static_cast<b2Fixture*>(tree.GetUserData(proxy)));
        return !met;
      }
    };
    for (uint32_t layers = mask.value & occupied_; layers != 0; layers &= layers - 1) {
      const b2DynamicTree& tree = trees_[static_cast<size_t>(__builtin_ctz(layers))];
      Visitor visitor{tree, test};
      tree.Query(&visitor, box);
      if (visitor.met) return true;
    }
    return false;
  }

 private:
  static b2AABB BoxOf(const b2Fixture& fixture);
  static void Follow(b2DynamicTree& tree, int32 proxy, const b2Fixture& fixture, b2Vec2 displacement);
  void Count(int layer, int change);

  std::array<b2DynamicTree, 32> trees_;
  std::array<int, 32> counts_{};
  // Bit i: the tree of layer i holds something.
  uint32_t occupied_ = 0;
};

}  // namespace rt
