#include "platform/physics/QueryIndex.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderState.h"

namespace rt {

b2AABB QueryIndex::BoxOf(const b2Fixture& fixture) {
  b2AABB box;
  fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
  return box;
}

void QueryIndex::Count(int layer, int change) {
  const auto i = static_cast<size_t>(layer);
  counts_[i] += change;
  if (counts_[i] > 0) {
    occupied_ |= 1u << layer;
  } else {
    occupied_ &= ~(1u << layer);
  }
}

void QueryIndex::File(Collider2D& collider, ColliderState& state) {
  Remove(state);
  const int layer = collider.gameObject().layer;
  if (layer < 0 || layer >= 32 || state.fixtures.empty()) return;
  b2DynamicTree& tree = trees_[static_cast<size_t>(layer)];
  for (b2Fixture* f : state.fixtures) state.proxies.push_back(tree.CreateProxy(BoxOf(*f), f));
  state.indexLayer = layer;
  Count(layer, static_cast<int>(state.proxies.size()));
}

void QueryIndex::Remove(ColliderState& state) {
  if (state.indexLayer < 0) return;
  b2DynamicTree& tree = trees_[static_cast<size_t>(state.indexLayer)];
  for (int32 proxy : state.proxies) tree.DestroyProxy(proxy);
  Count(state.indexLayer, -static_cast<int>(state.proxies.size()));
  state.proxies.clear();
  state.indexLayer = -1;
}

void QueryIndex::Follow(b2DynamicTree& tree, int32 proxy, const b2Fixture& fixture, b2Vec2 displacement) {
  // A box still inside its fattened one stays (the tree would also shrink a fattened box
  // that outgrew its object, which made a body moving along a steady path, or turned on
  // the spot, leave and enter the tree every step). One that left it is filed again, its
  // fattened box stretched ahead along `displacement` for the steps to come.
  const b2AABB box = BoxOf(fixture);
  if (tree.GetFatAABB(proxy).Contains(box)) return;
  tree.MoveProxy(proxy, box, displacement);
}

void QueryIndex::Moved(Collider2D& collider, ColliderState& state) {
  if (state.indexLayer != collider.gameObject().layer || state.proxies.size() != state.fixtures.size()) {
    File(collider, state);
    return;
  }
  b2DynamicTree& tree = trees_[static_cast<size_t>(state.indexLayer)];
  for (size_t i = 0; i < state.fixtures.size(); ++i) Follow(tree, state.proxies[i], *state.fixtures[i], b2Vec2_zero);
}

void QueryIndex::FixtureMoved(ColliderState& state, const b2Fixture& fixture, b2Vec2 displacement) {
  if (state.indexLayer < 0) return;
  for (size_t i = 0; i < state.fixtures.size() && i < state.proxies.size(); ++i)
    if (state.fixtures[i] == &fixture) {
      Follow(trees_[static_cast<size_t>(state.indexLayer)], state.proxies[i], fixture, displacement);
      return;
    }
}

}  // namespace rt
