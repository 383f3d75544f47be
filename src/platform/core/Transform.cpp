/*
 * Computes world poses on demand from local values and the parent chain; no world value is stored,
 * so each read walks up to the root. The world setters convert back to local values and then call
 * PoseChanged, which tells this transform's observers first and then those of its descendants.
 * SetParent relinks the child lists and, if asked, restores the world pose through the same
 * setters.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace rt {

namespace {
Vector3 SafeDivide(Vector3 v, Vector3 s) {
  // An axis with zero scale gives 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  PoseChanged();
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion q) {
  // With the parent turned 30 degrees about z, asking for 90 stores 60.
  localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
  PoseChanged();
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order: with x position 10, scale 2 and no rotation, local 3
  // maps to 16, and (16 - 10) / 2 gives 3 again.
  return SafeDivide(rotation().Inverse() * (world - position()), lossyScale());
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  gameObject().RefreshActivity();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->IsChildOf(*this))) return;  // no cycles
  // Read while the old parent is still linked, because all three are derived from the parent
  // chain.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();
  Detach();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  gameObject().RefreshActivity();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 2 under a parent of scale 4 stores 0.5. It is written directly, since the
    // PoseChanged below reports it.
    localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
  }
  PoseChanged();
  gameObject().HierarchyActivityChanged(wasActive);
}

void Transform::AddObserver(TransformObserver& observer) {
  // The link lives in the observer itself, so an observer must not be in a list already: its
  // single nextObserver_ is overwritten here.
  observer.nextObserver_ = observers_;
  observers_ = &observer;
}

void Transform::RemoveObserver(TransformObserver& observer) {
  // link points at the pointer leading to the current entry, so the head is unlinked like the
  // rest; an unregistered observer changes nothing.
  for (TransformObserver** link = &observers_; *link; link = &(*link)->nextObserver_)
    if (*link == &observer) {
      *link = observer.nextObserver_;
      observer.nextObserver_ = nullptr;
      return;
    }
}

void Transform::LayerChanged() {
  for (TransformObserver* o = observers_; o; o = o->nextObserver_) o->LayerChanged();
}

void Transform::PoseChanged() {
  for (TransformObserver* o = observers_; o; o = o->nextObserver_) o->TransformChanged();
  for (Transform* c : children_) c->PoseChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name == childName) return c;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // This transform is already out of the list, so the size itself is a valid index meaning last:
  // in A, B, C, a huge index for A gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

}  // namespace rt
