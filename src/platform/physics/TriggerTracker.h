#pragma once

#include <utility>
#include <vector>

namespace rt {

class Collider2D;

/// The set of trigger pairs that overlap, kept from step to step, and the enter, stay and
/// exit events its changes make. Internal to the physics world. Pairs hold plain pointers:
/// the world removes every pair of a collider before the collider is freed.
class TriggerTracker {
 public:
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Collider2D* a;
    Collider2D* b;
  };

  /// Makes `now` (any order, repeats allowed) the overlapping set and appends the events:
  /// every exit, then every enter, then a stay for every pair of `now`; each group in the
  /// order of the colliders' creation.
  void Update(std::vector<std::pair<Collider2D*, Collider2D*>>& now, std::vector<Event>& events);
  bool Contains(Collider2D* a, Collider2D* b) const;
  /// Removes a pair (an enter that was not delivered, so no exit follows).
  void Remove(Collider2D* a, Collider2D* b);
  /// Removes every pair with `collider` and appends the other collider of each to `others`.
  void TakeAllWith(const Collider2D& collider, std::vector<Collider2D*>& others);
  /// Counts the pairs taken out by Remove and TakeAllWith so far: while it stays the same,
  /// every pair of the last Update is still held.
  unsigned removals() const { return removals_; }

 private:
  struct Pair {
    int idA;
    int idB;
    Collider2D* a;
    Collider2D* b;
    bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool operator==(const Pair& o) const { return idA == o.idA && idB == o.idB; }
  };
  static Pair Make(Collider2D* a, Collider2D* b);

  std::vector<Pair> current_;  // sorted
  std::vector<Pair> next_;     // reused between steps
  unsigned removals_ = 0;
};

}  // namespace rt
