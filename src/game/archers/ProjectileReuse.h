#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Template.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RigidbodyType2D.h"

namespace rt {
class GameObject;
}

class Projectile;

/// Projectiles made for one flight and kept, once it is over, for the next: archers loose
/// arrows and throwers axes many times a second, and making and releasing each would
/// allocate in every frame. Unlike the scene's object pool (SpawnSystemHelper), which hands
/// its instances out in a ring whatever they are doing, this list hands out only instances
/// given back, so an arrow still in flight or stuck in an enemy is never taken over.
///
/// Take gives an instance of a template: one given back earlier, made again what a fresh
/// instance is (no parent, the template's scale, a body at rest with the template's
/// settings, every Projectile on it renewed, no delayed call pending), or a new one. A
/// projectile handed out by Take goes back with GiveBack when its flight ends instead of
/// being released; a one-use object's ReleaseOnDisable is switched off on the instances the
/// list keeps. The list belongs to the scene: it is made on the first Take and goes with
/// the scene, and so do the instances waiting in it.
class ProjectileReuse : public rt::Behaviour {
 public:
  ProjectileReuse() { ticks_ = false; }

  /// The list of the current scene, once the first Take made it.
  static inline rt::Handle<ProjectileReuse> Instance;

  /// An active instance of `source` at `position` and `rotation`, taken from the list or new.
  static rt::GameObject& Take(const rt::Template& source, rt::Vector3 position, rt::Quaternion rotation);
  /// Takes back a projectile Take handed out: its object is deactivated at once (its
  /// routines end), leaves what it was stuck in and waits for the next Take. False, and
  /// nothing done, for a projectile Take did not hand out (the caller releases it its own
  /// way). An instance already waiting, or one going with what it was stuck in (destroyed),
  /// is not taken twice.
  static bool GiveBack(Projectile& projectile);
  /// Instances of `source` waiting to be taken.
  static int Waiting(const rt::Template& source);

 private:
  /// What a fresh instance of one template is, and its instances waiting.
  struct Kind {
    const rt::Template* source = nullptr;
    /// Whether a fresh instance was seen yet (the first one Take made).
    bool known = false;
    rt::Vector3 scale{1.0f, 1.0f, 1.0f};
    bool hasBody = false;
    rt::RigidbodyType2D bodyType = rt::RigidbodyType2D::Dynamic;
    float gravityScale = 1.0f;
    float mass = 1.0f;
    bool fixedRotation = false;
    rt::Vector2 velocity{};
    float angularVelocity = 0.0f;
    std::vector<rt::Handle<rt::GameObject>> waiting;
  };

  static ProjectileReuse& Current();
  Kind& KindOf(const rt::Template& source);
  static void Remember(Kind& kind, rt::GameObject& fresh);
  static void Renew(const Kind& kind, rt::GameObject& object, rt::Vector3 position, rt::Quaternion rotation);

  std::vector<Kind> kinds_;
};
