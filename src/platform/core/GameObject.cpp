#include "platform/core/GameObject.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace rt {

GameObject::GameObject(Runtime& runtime, std::string objectName)
    : name(std::move(objectName)), runtime_(&runtime), transform_(std::make_unique<Transform>()) {
  transform_->owner_ = this;
  transform_->created_ = true;
  transform_->started_ = true;
}

GameObject::~GameObject() = default;

ObjectLayer& ObjectLayer::operator=(int layer) {
  if (layer == value_) return *this;
  value_ = layer;
  owner_.transform().LayerChanged();
  return *this;
}

void GameObject::RefreshActivity() {
  const Transform* parent = transform_->parent();
  const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  // Every child's flag follows from its own and this one's: when this one stays, they do.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (Transform* child : transform_->children()) child->gameObject().RefreshActivity();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = value;
  RefreshActivity();
  HierarchyActivityChanged(wasActive);
}

void GameObject::HierarchyActivityChanged(bool wasActive) {
  // Also inside a builder: an object that existed before it must get its hooks now; the
  // builder's own components are skipped until the builder ends.
  if (!IsAlive()) return;
  bool isActive = activeInHierarchy();
  if (isActive == wasActive) return;
  if (isActive) runtime_->ActivateTree(*this);
  else runtime_->DeactivateTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  // A component added to a destroyed object (from its own release hooks, say) is born gone:
  // it gets no hooks and is released with the object.
  if (!IsAlive()) {
    ref.MarkDestroyed();
    return;
  }
  runtime_->AttachComponent(ref);
}

Component* GameObject::transformComponent() const { return transform_.get(); }

void* GameObject::FindComponent(ComponentCast cast) const {
  if (Component* t = transformComponent())
    if (void* found = cast(*t)) return found;
  for (const auto& c : components_)
    if (c->IsAlive())
      if (void* found = cast(*c)) return found;
  return nullptr;
}

void* GameObject::FindComponentInChildren(ComponentCast cast, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (void* found = FindComponent(cast)) return found;
  for (GameObject* child : childObjects())
    if (void* found = child->FindComponentInChildren(cast, includeInactive)) return found;
  return nullptr;
}

void* GameObject::FindComponentInParent(ComponentCast cast) const {
  for (const GameObject* o = this; o; o = o->parentObject())
    if (void* found = o->FindComponent(cast)) return found;
  return nullptr;
}

std::vector<GameObject*> GameObject::childObjects() const {
  std::vector<GameObject*> out;
  out.reserve(transform_->children().size());
  for (Transform* c : transform_->children())
    if (c->gameObject().IsAlive()) out.push_back(&c->gameObject());
  return out;
}

GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (Transform* c : transform_->children()) {
    if (!c->gameObject().IsAlive()) continue;
    if (c->gameObject().name == childName) return &c->gameObject();
  }
  for (Transform* c : transform_->children()) {
    if (!c->gameObject().IsAlive()) continue;
    if (GameObject* found = c->gameObject().FindChild(childName)) return found;
  }
  return nullptr;
}

}  // namespace rt
