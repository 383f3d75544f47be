#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace rt {

namespace {
// Visits the enabled groups from the object upwards, stopping after the object whose group
// ignores its parents.
template <class Fn>
void ForGroupsAbove(const GameObject& object, Fn&& fn) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    t->gameObject().ForEachComponent<CanvasGroup>([&](CanvasGroup& g) {
      if (!g.enabled()) return;
      fn(g);
      stop = stop || g.ignoreParentGroups;
    });
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.0f;
  // Written so that a NaN alpha reads as 0 rather than spreading through the branch.
  ForGroupsAbove(object, [&](const CanvasGroup& g) { a *= g.alpha > 0.0f ? std::min(g.alpha, 1.0f) : 0.0f; });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForGroupsAbove(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForGroupsAbove(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
  return allowed;
}

}  // namespace rt
