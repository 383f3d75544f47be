#pragma once

#include <memory>
#include <string>

namespace rt {

/// Shared record that outlives an object and tells whether it still exists.
struct Liveness {
  bool alive = true;
};

/// Base of everything that lives in a scene (objects and components). It gives a unique
/// instance identity and the liveness record that weak handles watch.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the whole run; never reused.
  int GetInstanceID() const { return id_; }
  /// False from the moment the object is destroyed, even before its memory is released.
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& liveness() const { return life_; }

 protected:
  /// Marks the object as gone; every handle to it answers "does not exist" from now on.
  void MarkDestroyed() { life_->alive = false; }

 private:
  std::shared_ptr<Liveness> life_;
  int id_;
};

}  // namespace rt
