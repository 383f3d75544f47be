/*
 * Base of what is attached to an object: lookups and identity are passed to the owner, while the
 * enabled flag is kept here and combined with the owner's active state.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rt {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(const std::string& t) const { return owner_->tag == t; }

void* Component::FindOnObject(ComponentCast cast) const { return owner_->FindComponent(cast); }
void* Component::FindInChildren(ComponentCast cast, bool includeInactive) const {
  return owner_->FindComponentInChildren(cast, includeInactive);
}
void* Component::FindInParent(ComponentCast cast) const { return owner_->FindComponentInParent(cast); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && IsAlive() && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // During construction or after destruction only the flag changes and no hook runs.
  if (constructing_ || !IsAlive()) return;
  if (value) {
    // Under an inactive owner the flag is just remembered.
    if (owner_->activeInHierarchy()) owner_->runtime().EnableComponent(*this);
  } else if (enableHooked_) {
    // Lowered before OnDisable, so code reached from the hook already finds it false.
    enableHooked_ = false;
    OnDisable();
  }
}

}  // namespace rt
