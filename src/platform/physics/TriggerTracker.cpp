#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"

namespace rt {

TriggerTracker::Pair TriggerTracker::Make(Collider2D* a, Collider2D* b) {
  if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
  return {a->GetInstanceID(), b->GetInstanceID(), a, b};
}

void TriggerTracker::Update(std::vector<std::pair<Collider2D*, Collider2D*>>& now, std::vector<Event>& events) {
  next_.clear();
  for (auto& [a, b] : now) next_.push_back(Make(a, b));
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());

  for (const Pair& p : current_)
    if (!std::binary_search(next_.begin(), next_.end(), p)) events.push_back({Kind::Exit, p.a, p.b});
  for (const Pair& p : next_)
    if (!std::binary_search(current_.begin(), current_.end(), p)) events.push_back({Kind::Enter, p.a, p.b});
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
  if (it != current_.end() && *it == p) current_.erase(it);
}

void TriggerTracker::TakeAllWith(const Collider2D& collider, std::vector<Collider2D*>& others) {
  auto involved = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
  for (const Pair& p : current_)
    if (involved(p)) others.push_back(p.a == &collider ? p.b : p.a);
  current_.erase(std::remove_if(current_.begin(), current_.end(), involved), current_.end());
}

}  // namespace rt
