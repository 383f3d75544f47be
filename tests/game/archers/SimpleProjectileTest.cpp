/*
 * Checks a bullet that is handed out by a pool, flies by its own speed and is put away by
 * deactivation. Fire() takes it from the pool, places it and initializes it; the tests then either
 * pass colliders straight to its trigger method or let time run. The pool holds a single instance,
 * so each Fire() returns the same object and anything left from the last flight would show. That
 * also means a test can follow only one bullet at a time.
 */
#include <string>

#include "game/archers/ArrowFixture.h"
#include "game/archers/SimpleProjectile.h"
#include "game/level/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"

namespace {

using testing_support::ArrowFixture;
using testing_support::RecordingReceiver;

class SimpleProjectileTest : public ArrowFixture {
 protected:
  SimpleProjectileTest() {
    shooter = &Object("shooter");
    bulletTemplate = &runtime->templates().Register("TestBullet", [](rt::GameObject& o) {
      o.layer = kArrowLayer;
      auto& bullet = o.AddComponent<SimpleProjectile>();
      bullet.LayerCollision = rt::LayerMask::Of(kEnemy);
      bullet.soundHitEnemy = Clip("bullet_hit");
      bullet.soundHitNothing = Clip("bullet_gone");
    });
    auto& pool = Object("bullet pool").AddComponent<SpawnSystemHelper>();
    pool.objectsToPreload = {bulletTemplate};
    // One instance only, which is what makes the tests for reuse certain to get the same bullet
    // back.
    pool.objectsToPreloadTimes = {1};
    // Gives the pool a frame to start up in before Fire() asks it for a bullet.
    Frames(1);
  }

  /// The one pooled bullet, handed out and fired to the right as a ranged attack does.
  SimpleProjectile& Fire(bool explosion = false, bool goBack = false, float newDamage = 0.0f) {
    rt::GameObject* o = SpawnSystemHelper::GetNextObject(bulletTemplate, true).Get();
    o->transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& bullet = *o->GetComponent<SimpleProjectile>();
    bullet.Initialize(shooter, {1.0f, 0.0f}, {}, explosion, goBack, newDamage, effect);
    return bullet;
  }

  // Needs no position or size, because the test hands the collider to OnTriggerEnter() itself and
  // does not wait for physics to find a contact.
  rt::Collider2D& Body(const std::string& name, int layer) {
    rt::GameObject& o = Object(name);
    o.layer = layer;
    return o.AddComponent<rt::BoxCollider2D>();
  }

  rt::GameObject* shooter = nullptr;
  const rt::Template* bulletTemplate = nullptr;
};

TEST_F(SimpleProjectileTest, TriggerContactsAreSortedByWhatWasMet) {
  struct Case {
    const char* what;
    int layer;
    bool receiver;
    int projectileOwner;  // 0 none, 1 the bullet's shooter, 2 someone else
    bool damaged;
    bool removed;
    const char* sound;
  };
  // All but the last row have a damage receiver, so the rows show what comes before it: a wrong
  // layer and a projectile of the same shooter are passed without effect, and a projectile of
  // someone else removes the bullet without being damaged.
  const Case cases[] = {
      {"another layer", kGround, true, 0, false, false, nullptr},
      {"a damage receiver", kEnemy, true, 0, true, true, "bullet_hit"},
      {"a bullet of the same shooter", kEnemy, true, 1, false, false, nullptr},
      {"a projectile of another owner", kEnemy, true, 2, false, true, "bullet_gone"},
      {"an obstacle", kEnemy, false, 0, false, true, "bullet_gone"},
  };
  rt::GameObject& stranger = Object("stranger");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().Clear();
    SimpleProjectile& bullet = Fire();
    rt::Collider2D& other = Body(c.what, c.layer);
    RecordingReceiver* receiver = c.receiver ? &other.gameObject().AddComponent<RecordingReceiver>() : nullptr;
    if (c.projectileOwner != 0)
      other.gameObject().AddComponent<SimpleProjectile>().Owner = c.projectileOwner == 1 ? shooter : &stranger;
    bullet.OnTriggerEnter(other);
    EXPECT_EQ(receiver != nullptr && !receiver->taken.empty(), c.damaged);
    EXPECT_EQ(!bullet.gameObject().activeSelf(), c.removed);
    // One sound or none: a contact that played both the hit and the miss sound would fail here.
    EXPECT_EQ(Heard().plays().size(), c.sound ? 1u : 0u);
    if (c.sound && !Heard().plays().empty()) {
      EXPECT_EQ(Heard().plays()[0].clip, c.sound);
    }
    if (c.damaged) {
      EXPECT_EQ(receiver->taken[0].damage, 30.0f) << "NewDamage 0 deals the bullet's Damage";
      EXPECT_EQ(receiver->taken[0].instigator, shooter);
      EXPECT_EQ(receiver->taken[0].effect, effect);
    }
    rt::Destroy(other.gameObject());
  }
  SimpleProjectile& bullet = Fire();
  bullet.OnTriggerEnter(shooter->AddComponent<rt::BoxCollider2D>());
  EXPECT_TRUE(bullet.gameObject().activeSelf()) << "the shooter itself is passed";
}

TEST_F(SimpleProjectileTest, EveryHandOutStartsAFreshFlight) {
  SimpleProjectile& bullet = Fire(true, true);
  Seconds(3.1f);
  // Confirms that the first flight has really turned back; only then is there a state for the next
  // hand-out to clear.
  ASSERT_TRUE(bullet.comeBackToPlayer);
  bullet.IOnStopMovingOn();
  bullet.gameObject().SetActive(false);

  // Handed out again from the pool, and handed out while still flying.
  for (bool deactivated : {true, false}) {
    SCOPED_TRACE(deactivated ? "after removal" : "while in flight");
    SimpleProjectile& again = Fire();
    ASSERT_EQ(&again, &bullet);
    EXPECT_FALSE(again.comeBackToPlayer);
    EXPECT_FALSE(again.isStop);
    EXPECT_FLOAT_EQ(again.timeToLiveCounter, again.timeToLive);
    // Spoils the flight on purpose for the next round. In the second round the bullet is still
    // active, so the reset cannot depend on its having been put away first.
    again.comeBackToPlayer = true;
    again.isStop = true;
    again.timeToLiveCounter = 0.1f;
  }
}

TEST_F(SimpleProjectileTest, FlightAndItsEnds) {
  SimpleProjectile& bullet = Fire();
  Seconds(1.0f);
  EXPECT_NEAR(bullet.transform().position().x, 3.0f, 0.1f) << "Speed 3 to the right";
  bullet.IOnStopMovingOn();
  // Longer than the flight time that is left. Only the moving time counts: 1.0 s before the stop
  // and 2.1 s after it make 3.1 s, and the bullet is gone by then.
  Seconds(3.0f);
  EXPECT_TRUE(bullet.gameObject().activeSelf()) << "no countdown while stopped";
  bullet.IOnStopMovingOff();
  Seconds(2.1f);
  EXPECT_FALSE(bullet.gameObject().activeSelf()) << "removed when its time runs out";

  // The second form never flies back.
  SimpleProjectile& second = Fire();
  // The arguments 5 and 7 are the bounds of a damage range, so the check allows any value between
  // them.
  second.Initialize(shooter, {1.0f, 0.0f}, {}, true, 5.0f, 7.0f, 0.0f, {}, effect);
  EXPECT_FALSE(second.CanGoBackOwner);
  EXPECT_GE(second.NewDamage, 5.0f);
  EXPECT_LE(second.NewDamage, 7.0f);
}

TEST_F(SimpleProjectileTest, ReturnFlightEndsAtTheOwnerOrWhenTheOwnerIsGone) {
  SimpleProjectile& bullet = Fire(true, true);
  // The outward flight is over by 3.2 s, and at speed 3 it has led about 9 units away; the next
  // 3.5 s are for the way back.
  Seconds(3.2f);
  EXPECT_TRUE(bullet.comeBackToPlayer);
  Seconds(3.5f);
  EXPECT_FALSE(bullet.gameObject().activeSelf()) << "put away back at its owner";

  SimpleProjectile& again = Fire(true, true);
  Seconds(3.2f);
  ASSERT_TRUE(again.comeBackToPlayer);
  // Destroyed while the bullet is on its way back. This has to be the last part of the test, since
  // Fire() passes the shooter on.
  rt::Destroy(*shooter);
  Frames(2);
  EXPECT_FALSE(again.gameObject().activeSelf()) << "nobody to come back to";
}

}  // namespace
