#pragma once

namespace rt {

class Transform;

/// Something that keeps state derived from a transform's world pose (the physics world's
/// colliders and bodies), so it can bring that state up to date only when the pose moved
/// instead of checking it at every use. Registered with Transform::AddObserver.
class TransformObserver {
 public:
  /// Runs after each change of the watched transform's world pose: its own position,
  /// rotation, scale or parent, or any ancestor's. It must only take note; it must not
  /// change transforms or run game code.
  virtual void TransformChanged() = 0;
  /// Runs after the watched transform's object was given another layer (its own, not an
  /// ancestor's); the same rules.
  virtual void LayerChanged() {}

 protected:
  TransformObserver() = default;
  ~TransformObserver() = default;
  TransformObserver(const TransformObserver&) = delete;
  TransformObserver& operator=(const TransformObserver&) = delete;

 private:
  friend class Transform;
  TransformObserver* nextObserver_ = nullptr;
};

}  // namespace rt
