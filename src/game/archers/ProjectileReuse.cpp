/*
 * Keeps finished projectiles in one Kind per template and hands them out again. Take pops a
 * waiting instance and renews it, or instantiates one and marks it with its template; GiveBack
 * uses that mark to find the Kind to return it to. The waiting_ flag on the projectile keeps an
 * instance from entering the list twice.
 */
#include "game/archers/ProjectileReuse.h"

#include "game/archers/Projectile.h"
#include "game/fx/ReleaseOnDisable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr const char* kHolderName = "ProjectileReuse";
}  // namespace

ProjectileReuse& ProjectileReuse::Current() {
  if (!Instance) {
    rt::GameObject& holder = rt::Runtime::Current().CreateObject(kHolderName);
    holder.hideInHierarchy = true;
    Instance = &holder.AddComponent<ProjectileReuse>();
  }
  return *Instance;
}

// Kinds are matched by the template's address. The reference points into a vector, so adding
// another kind can invalidate it.
ProjectileReuse::Kind& ProjectileReuse::KindOf(const rt::Template& source) {
  for (Kind& kind : kinds_)
    if (kind.source == &source) return kind;
  Kind& kind = kinds_.emplace_back();
  kind.source = &source;
  return kind;
}

// Has to run before the caller launches the object, while scale and body still hold the template's
// values.
void ProjectileReuse::Remember(Kind& kind, rt::GameObject& fresh) {
  kind.known = true;
  kind.scale = fresh.transform().localScale();
  if (const auto* body = fresh.GetComponent<rt::Rigidbody2D>()) {
    kind.hasBody = true;
    kind.bodyType = body->bodyType();
    kind.gravityScale = body->gravityScale();
    kind.mass = body->mass();
    kind.fixedRotation = body->fixedRotation();
    kind.velocity = body->velocity();
    kind.angularVelocity = body->angularVelocity();
  }
}

void ProjectileReuse::Renew(const Kind& kind, rt::GameObject& object, rt::Vector3 position, rt::Quaternion rotation) {
  rt::Transform& t = object.transform();
  t.SetParent(nullptr, false);
  t.SetLocalScale(kind.scale);
  t.SetPosition(position);
  t.SetRotation(rotation);
  if (auto* body = object.GetComponent<rt::Rigidbody2D>(); body != nullptr && kind.hasBody) {
    body->SetBodyType(kind.bodyType);
    body->SetGravityScale(kind.gravityScale);
    body->SetMass(kind.mass);
    body->SetFixedRotation(kind.fixedRotation);
    body->SetVelocity(kind.velocity);
    body->SetAngularVelocity(kind.angularVelocity);
  }
  // A call delayed during the last flight would otherwise go off in the middle of the new one.
  object.ForEachComponent<Projectile>([](Projectile& projectile) {
    projectile.CancelAllCalls();
    projectile.Renew();
  });
}

rt::GameObject& ProjectileReuse::Take(const rt::Template& source, rt::Vector3 position, rt::Quaternion rotation) {
  Kind& kind = Current().KindOf(source);
  // The latest instance given back leaves first: after A then B, Take returns B.
  while (!kind.waiting.empty()) {
    rt::Handle<rt::GameObject> next = std::move(kind.waiting.back());
    kind.waiting.pop_back();
    // Gone with what it was stuck in, or with its scene.
    if (!next) continue;
    rt::GameObject& object = *next;
    object.ForEachComponent<Projectile>([](Projectile& projectile) { projectile.waiting_ = false; });
    Renew(kind, object, position, rotation);
    // Activated last, so that OnEnable already sees the renewed state and position.
    object.SetActive(true);
    return object;
  }
  rt::GameObject& made = rt::Instantiate(source, position, rotation);
  if (!kind.known) Remember(kind, made);
  made.ForEachComponent<Projectile>([&source](Projectile& projectile) {
    projectile.reuseAs_ = &source;
    projectile.RememberFresh();
  });
  // Made this moment, it has not started: switching it off releases nothing.
  if (auto* release = made.GetComponent<ReleaseOnDisable>()) release->SetEnabled(false);
  return made;
}

bool ProjectileReuse::GiveBack(Projectile& projectile) {
  if (projectile.reuseAs_ == nullptr) return false;
  rt::GameObject& object = projectile.gameObject();
  // True tells the caller that nothing is left to release, even though nothing was added to the
  // list.
  if (projectile.waiting_ || !object.IsAlive()) return true;
  if (!Instance) {
    // Its scene's list is gone (only a test takes it away): released as a one-use object.
    rt::Destroy(object);
    return true;
  }
  // Set before the deactivation, because OnDisable may call GiveBack again, as SimpleProjectile's
  // does; the flag ends that inner call and leaves a single entry.
  projectile.waiting_ = true;
  // Deactivated first, so that leaving a parent that is itself being deactivated (what it
  // was stuck in) does not make it active again on its own.
  object.SetActive(false);
  object.transform().SetParent(nullptr, true);
  Instance->KindOf(*projectile.reuseAs_).waiting.emplace_back(&object);
  return true;
}

int ProjectileReuse::Waiting(const rt::Template& source) {
  if (!Instance) return 0;
  // Entries whose object is gone stay listed until Take pops them, so they are skipped here: three
  // entries with one destroyed count as 2.
  int alive = 0;
  for (const Kind& kind : Instance->kinds_)
    if (kind.source == &source)
      for (const auto& waiting : kind.waiting)
        if (waiting) ++alive;
  return alive;
}
