#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace rt {

/// A weak reference to an object, a component or anything implemented by a component
/// (an interface). It never keeps its target alive and answers whether the target still
/// exists; a destroyed target reads as gone at once, before its memory is released.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  Handle(T& target) { Reset(&target); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : target_(other.Raw()), life_(other.Life()) {}

  /// True while the target exists.
  bool Exists() const { return target_ != nullptr && life_ && life_->alive; }
  explicit operator bool() const { return Exists(); }

  /// The target, or nullptr when it is gone.
  T* Get() const { return Exists() ? target_ : nullptr; }
  T* operator->() const {
    assert(Exists() && "dereferencing a handle whose target is gone");
    return target_;
  }
  T& operator*() const {
    assert(Exists() && "dereferencing a handle whose target is gone");
    return *target_;
  }

  /// The address it was made from, also after the target is gone: for identity tests only.
  T* Raw() const { return target_; }
  const std::shared_ptr<Liveness>& Life() const { return life_; }

  void Reset(T* target = nullptr) {
    target_ = target;
    life_.reset();
    if (target == nullptr) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      life_ = target->liveness();
    } else {
      // An interface: its implementer is an Object somewhere in the same complete object.
      auto* object = dynamic_cast<const Object*>(target);
      assert(object && "handles to interfaces need an implementer that is an Object");
      if (object) life_ = object->liveness();
    }
  }

  /// Same target: the same address and the same liveness record, so a handle to a released
  /// object never equals one to a new object that was given the same memory.
  friend bool operator==(const Handle& a, const Handle& b) { return a.target_ == b.target_ && a.life_ == b.life_; }
  /// Another address is another target, told without making a handle of `b` (which counts a
  /// reference to its liveness record, and for an interface casts): a search of a list of
  /// handles for an object asks this of every entry.
  friend bool operator==(const Handle& a, T* b) { return a.target_ == b && a == Handle(b); }

 private:
  T* target_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace rt
