#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace rt {

class Component;
class GameObject;
class Transform;
class Collider2D;

/// What the searches for a component ask of each one: the component as a T (a class or an
/// interface), or nullptr. One plain function per type, so the searches themselves are
/// compiled once (GameObject.cpp, Runtime.cpp) and code that looks for a component needs
/// this header only, not GameObject's.
using ComponentCast = void* (*)(Component& component);
template <class T>
void* CastComponent(Component& component);

/// Something attached to a scene object. The runtime drives it through the hooks below;
/// the order in which they run within a frame is written once, in Runtime::RunFrame.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  /// Own enabled flag. Turning it off runs OnDisable (when the object is active) and stops
  /// the every-frame hooks; it does not end timed routines.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// Whether its start hook has run; until then it gets no hook of the frame loop.
  bool hasStarted() const { return started_; }

  /// The object's first live component of type T, as GameObject::GetComponent finds it;
  /// in the object and its children, or in the object and its parents.
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(FindOnObject(&CastComponent<T>));
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(FindInChildren(&CastComponent<T>, includeInactive));
  }
  template <class T>
  T* GetComponentInParent() const {
    return static_cast<T*>(FindInParent(&CastComponent<T>));
  }

  // Hooks. Each runs on the game thread; none may free the component itself (use Destroy).

  /// Once, when the component first exists on an active object (after the builder of its
  /// template or scene has finished, so sibling components and fields are in place).
  virtual void OnCreate() {}
  /// Each time the component becomes enabled on an active object; after OnCreate.
  virtual void OnEnable() {}
  /// Each time it stops being enabled and active; also before destruction.
  virtual void OnDisable() {}
  /// Once, before any other hook of the frame loop reaches the component: at the start
  /// hooks of a frame, or, for a component made during a fixed step, before that step's
  /// trigger callbacks or the next step's fixed hooks.
  virtual void Start() {}
  /// Every frame, before timed routines resume. Read Time::deltaTime(), never a clock.
  virtual void Update() {}
  /// Every frame, after routines, delayed calls and animation.
  virtual void LateUpdate() {}
  /// Every fixed step (Time::fixedDeltaTime()), before the physics step.
  virtual void FixedUpdate() {}
  /// Trigger contacts, sent after each physics step to both objects of a contact; never to
  /// a component whose start hook has not run.
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}
  virtual void OnTriggerStay(Collider2D& /*other*/) {}
  virtual void OnTriggerExit(Collider2D& /*other*/) {}
  /// Once, when the destroyed component is released at the end of the frame (only if it
  /// was ever created). It is already gone for every handle.
  virtual void OnDestroy() {}

 protected:
  /// Components that need no every-frame hooks (transforms, colliders, widgets) clear this
  /// so the frame loop skips them.
  bool ticks_ = true;

 private:
  friend class GameObject;
  friend class Runtime;
  void* FindOnObject(ComponentCast cast) const;
  void* FindInChildren(ComponentCast cast, bool includeInactive) const;
  void* FindInParent(ComponentCast cast) const;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableHooked_ = false;
  bool destroyHooked_ = false;
  // Made by a template or scene builder that has not finished: its hooks wait for the end
  // of the builder.
  bool constructing_ = false;
};

template <class T>
void* CastComponent(Component& component) {
  return dynamic_cast<T*>(&component);
}

}  // namespace rt
