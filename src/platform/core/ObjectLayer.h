#pragma once

namespace rt {

class GameObject;

/// A scene object's layer (0..31, names in Layers). It reads as the number; assigning a new
/// one tells what watches the object's transform (TransformObserver::LayerChanged), so the
/// physics world files the object's colliders under the new layer at once.
class ObjectLayer {
 public:
  explicit ObjectLayer(GameObject& owner) : owner_(owner) {}
  ObjectLayer(const ObjectLayer&) = delete;

  ObjectLayer& operator=(int layer);
  /// Copies the number only; each layer stays with its own object.
  ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
  operator int() const { return value_; }

 private:
  GameObject& owner_;
  int value_ = 0;
};

}  // namespace rt
