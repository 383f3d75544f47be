/*
 * Keeps a sorted list of overlapping collider pairs without duplicates and turns the difference
 * between two successive lists into events. Update builds the new list in a spare vector, compares
 * it with the held one and swaps the two. Lookups and removals between updates work on the held
 * list and rely on its order.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"

namespace rt {

// Puts the lower instance ID first, so (a, b) and (b, a) give equal pairs.
TriggerTracker::Pair TriggerTracker::Make(Collider2D* a, Collider2D* b) {
  if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
  return {a->GetInstanceID(), b->GetInstanceID(), a, b};
}

void TriggerTracker::Update(std::vector<std::pair<Collider2D*, Collider2D*>>& now, std::vector<Event>& events) {
  next_.clear();
  for (auto& [a, b] : now) next_.push_back(Make(a, b));
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());

  // Both lists are sorted: one walk along each finds what the other lacks.
  auto missing = [&events](const std::vector<Pair>& from, const std::vector<Pair>& in, Kind kind) {
    size_t j = 0;
    for (const Pair& p : from) {
      while (j < in.size() && in[j] < p) ++j;
      if (j == in.size() || !(in[j] == p)) events.push_back({kind, p.a, p.b});
    }
  };
  // With (1,2), (1,5) held and (1,5), (2,3) new, this gives Exit for (1,2), Enter for (2,3), then
  // Stay for both new pairs.
  missing(current_, next_, Kind::Exit);
  missing(next_, current_, Kind::Enter);
  for (const Pair& p : next_) events.push_back({Kind::Stay, p.a, p.b});
  current_.swap(next_);
}

bool TriggerTracker::Contains(Collider2D* a, Collider2D* b) const {
  Pair p = Make(a, b);
  return std::binary_search(current_.begin(), current_.end(), p);
}

void TriggerTracker::Remove(Collider2D* a, Collider2D* b) {
  Pair p = Make(a, b);
  auto it = std::lower_bound(current_.begin(), current_.end(), p);
  if (it != current_.end() && *it == p) {
    current_.erase(it);
    ++removals_;
  }
}

void TriggerTracker::TakeAllWith(const Collider2D& collider, std::vector<Collider2D*>& others) {
  auto involved = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
  const size_t before = others.size();
  for (const Pair& p : current_)
    if (involved(p)) others.push_back(p.a == &collider ? p.b : p.a);
  if (others.size() == before) return;
  current_.erase(std::remove_if(current_.begin(), current_.end(), involved), current_.end());
  // Goes up once however many pairs went; the early return above leaves it alone when none did.
  ++removals_;
}

}  // namespace rt
