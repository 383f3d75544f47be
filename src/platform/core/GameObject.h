#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectLayer.h"

namespace rt {

class Component;
class Transform;
class Runtime;

/// An entity of a scene: a name, a tag, a layer, an active flag, a transform (with the
/// children) and the components attached to it. Made by Runtime::CreateObject or by
/// instantiating a template; released by Destroy at the end of a frame.
class GameObject : public Object {
 public:
  GameObject(Runtime& runtime, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  /// 0..31; names in Layers.
  ObjectLayer layer{*this};
  /// A display flag for hierarchy listings; changes no behaviour.
  bool hideInHierarchy = false;

  Transform& transform() const { return *transform_; }
  Runtime& runtime() const { return *runtime_; }

  /// Own flag.
  bool activeSelf() const { return activeSelf_; }
  /// Own flag and every parent's. Kept up to date by SetActive and every change of parent,
  /// so the question asked everywhere every frame costs a load, not a walk up the parents.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Runs OnEnable/OnDisable on every component whose state changes; deactivation also
  /// ends the timed routines of those components.
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }

  /// Attaches a new component. Outside a template or scene builder its OnCreate (and
  /// OnEnable, when active) run before this returns; inside one they run when it ends.
  /// On a destroyed object the component is gone at once and gets no hooks.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  /// First live component of type T (a class or an interface), or nullptr.
  /// Calls fn(T&) for each live component of type T, in the order GetComponents lists
  /// them, without making a list (for walks made every frame). fn must not add or remove
  /// components.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const;
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(FindComponent(&CastComponent<T>));
  }
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Searches this object, then its children depth first; inactive ones only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(FindComponentInChildren(&CastComponent<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    return static_cast<T*>(FindComponentInParent(&CastComponent<T>));
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// A descendant with this name: the direct children first, then each child's descendants.
  GameObject* FindChild(std::string_view childName) const;

  /// Survives scene loads (for root objects; a child goes with its root).
  bool survivesSceneLoad() const { return survivesSceneLoad_; }

 private:
  friend class Component;
  friend class Runtime;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  // The searches, once for every type (the cast tells a match).
  void* FindComponent(ComponentCast cast) const;
  void* FindComponentInChildren(ComponentCast cast, bool includeInactive) const;
  void* FindComponentInParent(ComponentCast cast) const;
  Component* transformComponent() const;
  std::vector<GameObject*> childObjects() const;
  GameObject* parentObject() const;
  void HierarchyActivityChanged(bool wasActive);
  /// Derives activeInHierarchy_ from the own flag and the parent's, and passes a change on
  /// down the subtree.
  void RefreshActivity();

  Runtime* runtime_;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesSceneLoad_ = false;
  bool releaseQueued_ = false;
};

}  // namespace rt

namespace rt {

template <class T, class Fn>
void GameObject::ForEachComponent(Fn&& fn) const {
  if (auto* t = dynamic_cast<T*>(transformComponent())) fn(*t);
  for (const auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  if (auto* t = dynamic_cast<T*>(transformComponent())) out.push_back(t);
  for (const auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (GameObject* child : childObjects())
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace rt

#include "platform/core/Transform.h"
