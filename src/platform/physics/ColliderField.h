#pragma once

#include <utility>

namespace rt {

class Collider2D;

/// Tells the physics world that a setting of `collider` changed (defined with Collider2D).
void ColliderSettingChanged(Collider2D& collider);

/// A setting of a collider that decides its outline or how it takes part (offset, size,
/// radius, points, the trigger flag). It reads as its value; assigning a new value tells
/// the collider, so the physics world rebuilds that collider alone before the next query or
/// step instead of checking every collider each time. Change it by assigning a whole value
/// (`box.size = {2, 1}`); read it as the value (`Vector2 s = box.size`, `box.size->x`).
template <class T>
class ColliderField {
 public:
  ColliderField(Collider2D& owner, T value) : owner_(owner), value_(std::move(value)) {}
  ColliderField(const ColliderField&) = delete;

  ColliderField& operator=(T value) {
    value_ = std::move(value);
    ColliderSettingChanged(owner_);
    return *this;
  }
  /// Copies the value only; each field stays with its own collider.
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }

  operator const T&() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  friend bool operator==(const ColliderField& a, const T& b) { return a.value_ == b; }

 private:
  Collider2D& owner_;
  T value_;
};

}  // namespace rt
