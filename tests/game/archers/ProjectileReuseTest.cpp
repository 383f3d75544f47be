// Arrows and thrown axes handed out again by ProjectileReuse: whatever the last flight left
// on an instance, the next one must be a fresh instance's flight.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/archers/ArrowFixture.h"
#include "game/archers/ProjectileReuse.h"
#include "game/archers/SimpleProjectile.h"
#include "game/fx/ReleaseOnDisable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using testing_support::ArrowFixture;
using testing_support::RecordingReceiver;

// Compares instances in two ways: Look() writes down the state of one just handed out, and
// Flight() traces what it then does. Both give text, so a reused instance equals a fresh one
// exactly when the strings match, and a failure shows which value was left over.
class ProjectileReuseTest : public ArrowFixture {
 protected:
  ProjectileReuseTest() {
    axeTemplate = &runtime->templates().Register("TestAxe", [this](rt::GameObject& o) {
      o.layer = kArrowLayer;
      auto& trigger = o.AddComponent<rt::CircleCollider2D>();
      trigger.isTrigger = true;
      trigger.radius = 0.15f;
      o.AddComponent<rt::Rigidbody2D>();
      auto& axe = o.AddComponent<SimpleProjectile>();
      // No speed of its own: the axe is moved by the push and the spin that Throw() gives its
      // body.
      axe.Speed = 0.0f;
      axe.LayerCollision = rt::LayerMask{rt::LayerMask::Of(kGround).value | rt::LayerMask::Of(kEnemy).value};
      axe.soundHitEnemy = Clip("axe_hit");
      axe.soundHitNothing = Clip("axe_miss");
      o.AddComponent<ReleaseOnDisable>();
    });
    // The arrows carry an image that a damaging hit turns bloody.
    arrowTemplate = &runtime->templates().Register("TestImageArrow", [this](rt::GameObject& o) {
      // Has to come first, since the ArrowProjectile fetched below is on the object only after
      // this call.
      BuildArrow(o, true);
      auto& image = o.AddComponent<rt::SpriteRenderer>();
      image.sprite = flying;
      auto& arrow = *o.GetComponent<ArrowProjectile>();
      arrow.arrowImage = &image;
      arrow.hitImageBlood = blood;
    });
  }

  /// Six frames of 1/60 s make five physics steps: instances made at the same point of that
  /// cycle and launched at once see the same steps.
  void Align() {
    while (rt::Time::frameCount() % 6 != 0) Frames(1);
  }

  // Position and rotation are the same as for the instance the test makes directly, so a
  // difference in Look() can only come from an earlier flight.
  rt::GameObject& Take(const rt::Template& source) {
    return ProjectileReuse::Take(source, {0.0f, 1.0f, 0.0f}, rt::Quaternion::identity());
  }

  static void Loose(rt::GameObject& o, rt::Vector2 velocity, bool critical, std::shared_ptr<const WeaponEffect> effect,
                    float gravityScale = 0.0f) {
    // Lowest and highest damage are both 10, so no random draw can make two traces differ.
    o.GetComponent<ArrowProjectile>()->Init(10, 10, velocity, gravityScale, critical, std::move(effect),
                                            WEAPON_EFFECT::POISON, -100.0f);
  }

  // As the thrower throws: turned to the angle, one push and a spin.
  static void Throw(rt::GameObject& o, float angle, float force) {
    o.GetComponent<SimpleProjectile>()->NewDamage = 5.0f;
    o.transform().SetEulerAngles({0.0f, 0.0f, angle});
    auto* body = o.GetComponent<rt::Rigidbody2D>();
    // Read after the turn, because the push follows the new direction. At 60 degrees `right` is
    // (0.5, 0.87): a force of 250 pushes by about (125, 217) and the spin is 50. At 135 degrees
    // right.x is negative and the axe spins the other way.
    const rt::Vector2 right = o.transform().right().xy();
    body->AddForce(right * force);
    body->AddTorque(right.x * 100.0f);
  }

  // Counts entries and does not just look for one, so an axe that registered again with each
  // flight shows up as 2.
  int Listed(const SimpleProjectile& axe) const {
    return static_cast<int>(std::count_if(game->listeners.begin(), game->listeners.end(),
                                          [&](const rt::Handle<IListener>& l) { return l.Get() == &axe; }));
  }

  /// What can be seen of an instance just handed out.
  std::string Look(const rt::GameObject& o) const {
    const rt::Transform& t = o.transform();
    const auto* body = o.GetComponent<rt::Rigidbody2D>();
    std::string out = "active " + std::to_string(o.activeSelf()) + " parent " + (t.parent() ? "some" : "none") +
                      " at " + std::to_string(t.position().x) + "," + std::to_string(t.position().y) + " turned " +
                      std::to_string(t.eulerAngles().z) + " scale " + std::to_string(t.localScale().x) + "," +
                      std::to_string(t.localScale().y) + " body " + std::to_string(static_cast<int>(body->bodyType())) +
                      " v " + std::to_string(body->velocity().x) + "," + std::to_string(body->velocity().y) + " w " +
                      std::to_string(body->angularVelocity()) + " g " + std::to_string(body->gravityScale());
    // These are the values a flight changes: a hit, a used countdown, a critical mark, an effect
    // or a bloody image would all show here if they were carried over. The sprite is compared by
    // identity with `flying`.
    if (const auto* arrow = o.GetComponent<ArrowProjectile>()) {
      out += " hit " + std::to_string(arrow->isHit) + " countdown " + std::to_string(arrow->timeToLiveCounter) +
             " critical " + std::to_string(arrow->criticalDamage) + " effect " + (arrow->arrowEffect ? "some" : "none") +
             " forced " + std::to_string(static_cast<int>(arrow->forceEffect)) + " miss check " +
             std::to_string(arrow->checkDisableAtYPos) + " image " + (arrow->arrowImage->sprite == flying ? "flying" : "other");
    }
    if (const auto* axe = o.GetComponent<SimpleProjectile>()) {
      out += " stopped " + std::to_string(axe->isStop) + " back " + std::to_string(axe->comeBackToPlayer) +
             " countdown " + std::to_string(axe->timeToLiveCounter) + " damage " + std::to_string(axe->NewDamage) +
             " owner " + (axe->Owner ? "some" : "none");
    }
    return out;
  }

  /// The same flight for every instance, launched at once: loosed or thrown at the target,
  /// traced frame by frame until it is over.
  std::vector<std::string> Flight(rt::GameObject& o, RecordingReceiver& target) {
    // The target keeps its hits from all earlier flights; only those after this mark belong to
    // this one.
    const size_t before = target.taken.size();
    if (o.GetComponent<ArrowProjectile>())
      Loose(o, {8.0f, 1.0f}, false, nullptr, 1.0f);
    else
      Throw(o, 60.0f, 250.0f);
    std::vector<std::string> trace;
    // An instance that did not come from the list is destroyed when its flight ends, and `o` then
    // refers to nothing. The loop therefore asks the handle first and touches `o` only if it still
    // holds.
    const rt::Handle<rt::GameObject> handle(&o);
    // At most 90 frames, which is 1.5 s. The end is marked by the trace's length, so a flight that
    // is over a frame earlier or later also counts as different.
    for (int frame = 0; frame < 90; ++frame) {
      Frames(1);
      if (!handle || !o.activeInHierarchy()) break;  // over: released, or given back
      const rt::Transform& t = o.transform();
      trace.push_back(std::to_string(t.position().x) + "," + std::to_string(t.position().y) + " " +
                      std::to_string(t.eulerAngles().z) + (t.parent() ? " stuck" : ""));
    }
    trace.push_back("taken " + std::to_string(target.taken.size() - before));
    for (size_t i = before; i < target.taken.size(); ++i)
      trace.push_back("damage " + std::to_string(target.taken[i].damage) + " effect " +
                      (target.taken[i].effect ? "some" : "none"));
    return trace;
  }

  const rt::Template* axeTemplate = nullptr;
  // Both sprites are empty; they are told apart only by being two objects.
  rt::SpriteRef flying = std::make_shared<rt::Sprite>();
  rt::SpriteRef blood = std::make_shared<rt::Sprite>();
};

// Each case flies a fresh instance for reference, then takes one from the list, lets it live
// through `live`, waits until it is given back and takes it again. The second taking has to return
// the same object, looking and flying like the reference.
TEST_F(ProjectileReuseTest, AReusedArrowOrAxeFliesAsAFreshOne) {
  struct Case {
    const char* life;
    bool arrow;
    // What the first flight does with the instance; it ends with the instance given back.
    std::function<void(rt::GameObject&, RecordingReceiver&)> live;
  };
  // An effect that is not null, so that one left on the arrow would turn the "none" in Look() and
  // in the damage lines into "some".
  const auto critical = std::make_shared<WeaponEffect>();
  const Case cases[] = {
      {"arrow stuck bloody in a target, critical, with an effect", true,
       [&](rt::GameObject& o, RecordingReceiver&) { Loose(o, {10.0f, 0.0f}, true, critical); }},
      {"arrow stuck three seconds in the ground", true,
       [&](rt::GameObject& o, RecordingReceiver&) {
         Loose(o, {2.0f, -6.0f}, false, critical);
       }},
      {"arrow that timed out high above, falling", true,
       [&](rt::GameObject& o, RecordingReceiver&) {
         // Started at a height of 40 so that it meets neither the target nor the ground before its
         // time runs out.
         o.transform().SetPosition({0.0f, 40.0f, 0.0f});
         Loose(o, {-1.0f, 3.0f}, true, critical, 2.0f);
       }},
      {"arrow whose target was put away while it stuck in it", true,
       [&](rt::GameObject& o, RecordingReceiver& target) {
         Loose(o, {10.0f, 0.0f}, false, critical);
         while (o.transform().parent() == nullptr) Frames(1);
         // The arrow hangs below the target by now and goes inactive with it. Switching the target
         // on again would also show an arrow that was still its child, so the check comes after
         // that.
         target.gameObject().SetActive(false);
         Frames(1);
         target.gameObject().SetActive(true);
         EXPECT_FALSE(o.activeSelf()) << "taken back, not shown again with the target";
       }},
      {"axe stopped by the level that landed, with an owner", false,
       [&](rt::GameObject& o, RecordingReceiver&) {
         Throw(o, 20.0f, 400.0f);
         o.GetComponent<SimpleProjectile>()->IOnStopMovingOn();
         o.GetComponent<SimpleProjectile>()->Owner = &ground();
       }},
      {"axe that timed out in the air", false,
       [&](rt::GameObject& o, RecordingReceiver&) {
         // Without the ground the falling axe meets nothing and its time runs out in the air. The
         // ground has to be back before the case ends, because the flights that follow need it.
         ground().SetActive(false);
         o.transform().SetPosition({-30.0f, 60.0f, 0.0f});
         Throw(o, 135.0f, 300.0f);
         Seconds(3.2f);
         ground().SetActive(true);
       }},
  };
  RecordingReceiver& target = Target(3.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    const rt::Template& source = c.arrow ? *arrowTemplate : *axeTemplate;
    // A fresh instance, made as the list makes one, and its flight.
    Align();
    // Made directly and not by Take(), so it is certain to have no earlier flight.
    rt::GameObject& fresh = runtime->Instantiate(source, {0.0f, 1.0f, 0.0f}, rt::Quaternion::identity());
    const std::string freshLook = Look(fresh);
    const rt::Handle<rt::GameObject> made(&fresh);
    const std::vector<std::string> freshFlight = Flight(fresh, target);
    EXPECT_FALSE(made) << "made without the list, it is released when its flight ends";

    rt::GameObject& first = Take(source);
    // Counted after the instance was taken, so that its return raises the number by exactly one.
    const int waitingBefore = ProjectileReuse::Waiting(source);
    c.live(first, target);
    // Waits for the return for at most 600 frames, 10 s; the assertion below tells a return from a
    // wait that ran out.
    for (int frame = 0; frame < 600 && ProjectileReuse::Waiting(source) == waitingBefore; ++frame) Frames(1);
    ASSERT_EQ(ProjectileReuse::Waiting(source), waitingBefore + 1) << "given back when its flight ended";
    EXPECT_FALSE(first.activeSelf());

    Align();
    rt::GameObject& again = Take(source);
    // If another object came back, the comparisons below would say nothing about reuse.
    EXPECT_EQ(&again, &first) << "the instance given back is handed out again";
    // Has to come before Flight(), which moves the instance and uses up its countdown.
    EXPECT_EQ(Look(again), freshLook);
    EXPECT_EQ(Flight(again, target), freshFlight);
    if (const auto* axe = again.GetComponent<SimpleProjectile>()) {
      EXPECT_EQ(Listed(*axe), 1) << "a listener once";
    }
    // Lets this flight end as well, so that the next case does not start with an instance still in
    // the air.
    for (int frame = 0; frame < 600 && again.activeSelf(); ++frame) Frames(1);
  }
}

}  // namespace
