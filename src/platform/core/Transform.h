#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/TransformObserver.h"
#include "platform/core/Vector3.h"

namespace rt {

/// Position, rotation and scale of a scene object, relative to its parent, and the
/// hierarchy of objects. Every object has exactly one, created with it.
class Transform : public Component {
 public:
  Transform() { ticks_ = false; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    PoseChanged();
  }
  /// World position.
  Vector3 position() const;
  void SetPosition(Vector3 p);

  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    PoseChanged();
  }
  Quaternion rotation() const;
  void SetRotation(Quaternion q);

  /// Euler angles in degrees (about z, then x, then y), each read back in [0, 360).
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    PoseChanged();
  }
  /// The product of the scales up the hierarchy (rotation ignored).
  Vector3 lossyScale() const;

  /// World axes of the object: +x and +y of its rotation.
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  /// Turns about the axis pointing into the screen (z) by `degrees`, in world space.
  void RotateZ(float degrees) { SetRotation(Quaternion::AngleAxis(degrees, {0, 0, 1}) * rotation()); }
  /// Turns by Euler angles in the object's own space.
  void Rotate(Vector3 degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  Transform* parent() const { return parent_; }
  /// Re-parents (nullptr: to the root). With worldPositionStays the world pose is kept;
  /// otherwise the local values are kept and the world pose follows the new parent.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  bool IsChildOf(const Transform& other) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// Makes room for `count` more children than it has, so that children that come and go
  /// (arrows sticking in an enemy) do not make the list grow while the game runs.
  void ReserveChildren(int count) { children_.reserve(children_.size() + static_cast<size_t>(count)); }
  /// Direct child by name.
  Transform* Find(std::string_view childName) const;

  /// Order among siblings (drawing order of interface widgets).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  /// Tells `observer` of every later change of this transform's world pose (see
  /// TransformObserver). An observer watches one transform and must be removed before it
  /// is freed.
  void AddObserver(TransformObserver& observer);
  void RemoveObserver(TransformObserver& observer);

 private:
  friend class Runtime;
  friend class ObjectLayer;
  void Detach();
  /// Tells the observers of this transform that its object's layer changed.
  void LayerChanged();
  /// Tells the observers of this transform and of every descendant.
  void PoseChanged();

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  TransformObserver* observers_ = nullptr;
};

}  // namespace rt
