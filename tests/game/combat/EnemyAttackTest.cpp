// The enemies' attack components and the ground enemy that drives them: what a blow, a
// volley and a minion call do, and that no attack can leave an enemy standing for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/archers/SimpleProjectile.h"
#include "game/combat/EnemyCallMinion.h"
#include "game/combat/EnemyMeleeAttack.h"
#include "game/combat/EnemyRangeAttack.h"
#include "game/combat/GroundEnemyFixture.h"
#include "game/level/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {

using testing_support::GroundEnemyFixture;
using testing_support::RecordingReceiver;

// Adds a ready-made melee enemy to the ground-enemy scene, along with a count of how often a clip
// was played. The tests call attack methods or send animation events by hand, because the scene
// has no animator to send them.
class EnemyAttackTest : public GroundEnemyFixture {
 protected:
  // Dereferences the component without a check, so the enemy must have been built with a melee
  // attack.
  EnemyMeleeAttack& Melee(SmartEnemyGrounded& enemy) { return *enemy.GetComponent<EnemyMeleeAttack>(); }

  // The caller's setup runs after the defaults are filled in, so it can override them.
  SmartEnemyGrounded& MeleeEnemy(float x, const std::function<void(EnemyMeleeAttack&)>& setup = {}) {
    return Enemy(x, [&](rt::GameObject& o, SmartEnemyGrounded& e) {
      e.attackType = ATTACKTYPE::MELEE;
      auto& melee = o.AddComponent<EnemyMeleeAttack>();
      melee.targetLayer = rt::LayerMask::Of(kPlayer);
      melee.soundAttacks = {Clip("blow")};
      if (setup) setup(melee);
    });
  }

  // Counts over everything recorded so far. A test that loops over cases has to take the count
  // beforehand and subtract it.
  int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& play : Heard().plays())
      if (play.clip == clip) ++n;
    return n;
  }
};

TEST_F(EnemyAttackTest, ABlowDamagesUpToItsLimitWithTheSpreadAndTheCriticalRoll) {
  struct Case {
    const char* what;
    float dealDamage;
    int criticalPercent;
    float low, high;
    bool crit;
  };
  // A tenth of 20 is 2, which gives 18 to 22, and doubling that gives 36 to 44. A tenth of 4 is
  // 0.4, which is cut to 0, so the small blow is exactly 4. Percentages of 0 and 100 take the
  // chance out of the critical roll.
  const Case cases[] = {
      {"a normal blow varies by a tenth", 20.0f, 0, 18.0f, 22.0f, false},
      {"a small blow truncates the spread away", 4.0f, 0, 4.0f, 4.0f, false},
      {"a critical blow is doubled", 20.0f, 100, 36.0f, 44.0f, true},
  };
  for (const Case& c : cases) {
    RecordingReceiver& first = Target(1.0f, "first");
    RecordingReceiver& second = Target(1.2f, "second");
    SmartEnemyGrounded& enemy = MeleeEnemy(1.5f, [&](EnemyMeleeAttack& m) {
      m.dealDamage = c.dealDamage;
      m.criticalPercent = c.criticalPercent;
    });
    const int blowsBefore = Plays("blow");
    // Calls the hit check directly with no frames in between, so reload time and animation play no
    // part in the count.
    for (int i = 0; i < 20; ++i) Melee(enemy).Check4Hit();
    ASSERT_EQ(first.taken.size() + second.taken.size(), 20u) << c.what << ": one target per blow";
    for (const auto* receiver : {&first, &second})
      for (const auto& hit : receiver->taken) {
        EXPECT_GE(hit.damage, c.low) << c.what;
        EXPECT_LE(hit.damage, c.high) << c.what;
        EXPECT_EQ(hit.instigator, &enemy.gameObject());
      }
    EXPECT_EQ(Plays("blow") - blowsBefore, 20) << c.what << ": one sound per damaged target, none for the skipped";
    const auto shown = texts.Texts();
    // The texts are not cleared between cases. The critical case therefore stands last, where a
    // CRIT! it leaves behind cannot count against a case that expects none.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "CRIT!") > 0, c.crit) << c.what;
    // The receivers must be gone before the next case starts. Otherwise they could take some of
    // its blows, and the two new receivers would no longer add up to 20 hits.
    for (auto* o : {&first.gameObject(), &second.gameObject(), &enemy.gameObject()}) rt::Destroy(*o);
    Frames(60);
  }
}

TEST_F(EnemyAttackTest, TheRangedSearchChoosesTheHorizontallyNearestAndForgetsAStaleTarget) {
  SmartEnemyGrounded& enemy = Enemy(0.0f, [](rt::GameObject& o, SmartEnemyGrounded&) {
    o.AddComponent<EnemyRangeAttack>().enemyLayer = rt::LayerMask::Of(kPlayer);
  });
  auto& range = *enemy.GetComponent<EnemyRangeAttack>();
  // The two targets are 2.0 and 1.5 away on opposite sides, so the choice has to go by distance
  // and not by the side the enemy faces.
  RecordingReceiver& ahead = Target(-2.0f, "ahead");
  RecordingReceiver& behind = Target(1.5f, "behind");
  ASSERT_TRUE(range.CheckPlayer(false));
  EXPECT_FLOAT_EQ(range._target.x, 1.5f) << "behind the enemy, but nearer";

  // Both leave the circle: the target of the earlier search must not count as one in reach.
  ahead.transform().SetPosition({-20.0f, 1.0f, 0.0f});
  behind.transform().SetPosition({20.0f, 1.0f, 0.0f});
  Frames(1);
  EXPECT_FALSE(range.CheckPlayer(false));
  // Colliders in range that take no damage are no target either.
  rt::GameObject& rock = Object("rock");
  // On the layer the search asks for, so the layer mask lets it through and the missing damage
  // receiver has to rule it out.
  rock.layer = kPlayer;
  rock.AddComponent<rt::BoxCollider2D>();
  Frames(1);
  EXPECT_FALSE(range.CheckPlayer(false));
}

TEST_F(EnemyAttackTest, AVolleyFiresPooledBulletsApartAndTheAttackEndsASecondAfterTheLast) {
  const rt::Template& bulletTemplate = runtime->templates().Register("TestBullet", [](rt::GameObject& o) {
    o.AddComponent<SimpleProjectile>();
  });
  // One pooled bullet for each shot of the volley.
  SpawnSystemHelper::PreloadObject(&bulletTemplate, 3);
  SmartEnemyGrounded& enemy = Enemy(0.0f, [&](rt::GameObject& o, SmartEnemyGrounded&) {
    auto& range = o.AddComponent<EnemyRangeAttack>();
    range.bullet = &bulletTemplate;
    range.multiShoot = 3;
    range.multiShootRate = 0.2f;
    range.soundShoot = Clip("shot");
    range.damage = 10.0f;
  });
  auto& range = *enemy.GetComponent<EnemyRangeAttack>();
  // Action opens the attack and Shoot releases the bullets. Both are called by hand in place of
  // the animation.
  range.Action();
  range.Shoot(false);
  // The bullets leave at 0, 0.2 and 0.4 s, so half a second covers all three.
  Seconds(0.5f);
  EXPECT_EQ(Plays("shot"), 3);
  std::vector<SimpleProjectile*> flying;
  for (SimpleProjectile* p : rt::FindObjectsOfType<SimpleProjectile>()) flying.push_back(p);
  ASSERT_EQ(flying.size(), 3u);
  for (SimpleProjectile* p : flying) {
    EXPECT_EQ(p->Direction, (rt::Vector2{-1.0f, 0.0f})) << "facing left, not aimed";
    // A damage of 10 with a spread of a tenth gives 9 to 11.
    EXPECT_GE(p->NewDamage, 9.0f);
    EXPECT_LE(p->NewDamage, 11.0f);
  }
  // The third bullet leaves at 0.4 s and its wait ends at 0.6 s; the attack ends 1 s later.
  Seconds(1.0f);
  // 1.5 s have passed, just short of the end at 1.6 s; the next wait takes the time to 1.7 s.
  EXPECT_TRUE(range.isAttacking);
  Seconds(0.2f);
  EXPECT_FALSE(range.isAttacking);
}

// ---- No enemy stands for ever ----------------------------------------------------------------

TEST_F(EnemyAttackTest, AnEnemyWhoseAttackComponentIsMissingWalksWithoutAttackAndOneError) {
  // Asks for a ranged attack but adds no EnemyRangeAttack, which is the mistake the enemy has to
  // survive.
  SmartEnemyGrounded& first = Enemy(3.0f, [](rt::GameObject&, SmartEnemyGrounded& e) { e.attackType = ATTACKTYPE::RANGE; });
  Enemy(4.0f, [&first](rt::GameObject& o, SmartEnemyGrounded& e) {
    o.name = first.gameObject().name;  // the same kind
    e.attackType = ATTACKTYPE::RANGE;
  });
  EXPECT_EQ(first.attackType, ATTACKTYPE::NONE);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 1) << "said once for the kind, not per enemy";
  first.isPlayerDetected = true;
  // Forces the state that could hold the enemy in place. With its attack type now NONE, it has to
  // be walking again within two frames.
  first.enemyState = ENEMYSTATE::ATTACK;
  Frames(2);
  EXPECT_EQ(first.enemyState, ENEMYSTATE::WALK) << "an enemy without attack does not stand in ATTACK";
}

TEST_F(EnemyAttackTest, AVolleyWhoseShotNeverComesEndsAfterItsAttackTime) {
  Target(-1.0f);
  SmartEnemyGrounded& enemy = Enemy(0.0f, [](rt::GameObject& o, SmartEnemyGrounded& e) {
    e.attackType = ATTACKTYPE::RANGE;
    auto& range = o.AddComponent<EnemyRangeAttack>();
    range.enemyLayer = rt::LayerMask::Of(kPlayer);
    // With a cooldown of 1.0 s counted from time 0, the check at 1.2 s falls inside the first
    // volley.
    range.shootingRate = 1.0f;
  });
  auto& range = *enemy.GetComponent<EnemyRangeAttack>();
  enemy.isPlayerDetected = true;
  Seconds(1.2f);  // the first volley may start after the cooldown from 0
  ASSERT_TRUE(range.isAttacking);
  ASSERT_EQ(enemy.enemyState, ENEMYSTATE::ATTACK);
  // There is no animator, so "AnimShoot" never comes; the target walks away meanwhile.
  for (auto* receiver : rt::FindObjectsOfType<RecordingReceiver>()) rt::Destroy(receiver->gameObject());
  // Allows a whole reload plus the attack's own time, with 0.1 s to spare. The targets are gone,
  // so a new volley cannot start and hide the end of this one.
  Seconds(range.shootingRate + range.AttackTime() + 0.1f);
  EXPECT_FALSE(range.isAttacking);
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::WALK);
}

TEST_F(EnemyAttackTest, DeadEnemiesIgnoreTheirAttackEvents) {
  RecordingReceiver& target = Target(1.0f);
  SmartEnemyGrounded& enemy = MeleeEnemy(1.5f);
  enemy.Die();
  enemy.HandleEvent("AnimMeleeAttackStart");
  enemy.HandleEvent("AnimMeleeAttackEnd");
  EXPECT_TRUE(target.taken.empty());
  // Changes nothing but the dead flag. The hit that follows shows that the flag held back the
  // earlier one, and not a target out of reach.
  enemy.isDead = false;  // the same event on a living enemy does land
  enemy.HandleEvent("AnimMeleeAttackStart");
  EXPECT_EQ(target.taken.size(), 1u);
}

// ---- Minion calls --------------------------------------------------------------------------

class MinionCallTest : public EnemyAttackTest {
 protected:
  // Registered before a caller exists, because Caller hands this pointer to the component it adds.
  MinionCallTest() {
    minionTemplate = &runtime->templates().Register("TestMinion", [](rt::GameObject& o) { o.AddComponent<RecordingReceiver>(); });
  }
  SmartEnemyGrounded& Caller(float x) {
    return Enemy(x, [this](rt::GameObject& o, SmartEnemyGrounded&) {
      auto& call = o.AddComponent<EnemyCallMinion>();
      call.minion = minionTemplate;
      call.layerAsGround = rt::LayerMask::Of(kGround);
      // Equal bounds fix the random pause at 0.5 s, so a test can wait 0.6 s and know that it is
      // over.
      call.delayCallMin = call.delayCallMax = 0.5f;
      // A limit of one makes the second call the one that must be refused.
      call.numberMinionMax = 1;
    });
  }
  EnemyCallMinion& Call(SmartEnemyGrounded& enemy) { return *enemy.GetComponent<EnemyCallMinion>(); }
  const rt::Template* minionTemplate = nullptr;
};

TEST_F(MinionCallTest, AMinionLandsOnTheGroundInFrontAndTheGateHoldsTheNextCall) {
  SmartEnemyGrounded& caller = Caller(0.0f);
  caller.isSocking = true;
  Seconds(0.6f);
  ASSERT_TRUE(Call(caller).CanCallMinion());
  // A call takes two events. This one puts the caller in ATTACK and closes the gate on attack
  // checks; AnimCallMinion then brings the minion.
  caller.HandleEvent("CallMinion");
  EXPECT_EQ(caller.enemyState, ENEMYSTATE::ATTACK);
  EXPECT_FALSE(caller.allowCheckAttack);
  caller.HandleEvent("AnimCallMinion");
  ASSERT_EQ(Call(caller).listEnemy.size(), 1u);
  const rt::Vector3 at = Call(caller).listEnemy[0]->transform().position();
  const float x = caller.transform().position().x;
  // In front means to the left here, between 1 and 3 units from the caller.
  EXPECT_LE(at.x, x - 1.0f);
  EXPECT_GE(at.x, x - 3.0f);
  EXPECT_NEAR(at.y, 0.1f, 1e-3f);

  // With one minion out of one allowed, a call is refused and the caller keeps walking.
  caller.enemyState = ENEMYSTATE::WALK;
  // Long enough for the gate to open again by itself, so a refusal now comes from the minion
  // limit.
  Seconds(2.1f);
  ASSERT_TRUE(caller.allowCheckAttack);
  caller.HandleEvent("CallMinion");
  EXPECT_EQ(caller.enemyState, ENEMYSTATE::WALK);
  EXPECT_EQ(Call(caller).listEnemy.size(), 1u);
}

TEST_F(MinionCallTest, ACallWhoseEndNeverComesStillLetsTheCallerWalkOn) {
  SmartEnemyGrounded& caller = Caller(0.0f);
  Seconds(0.6f);
  caller.HandleEvent("CallMinion");
  ASSERT_EQ(caller.enemyState, ENEMYSTATE::ATTACK);
  Seconds(2.1f);  // no animator, so no "AnimCallMinion"
  // Time opens the gate, not the event that never came, and the caller can then leave ATTACK.
  EXPECT_TRUE(caller.allowCheckAttack);
  EXPECT_EQ(caller.enemyState, ENEMYSTATE::WALK);
}

TEST_F(MinionCallTest, AMeleeCallerReloadingBesideItsTargetStaysAndStrikesAgain) {
  RecordingReceiver& target = Target(-1.0f);
  SmartEnemyGrounded& caller = Enemy(0.0f, [this](rt::GameObject& o, SmartEnemyGrounded& e) {
    e.attackType = ATTACKTYPE::MELEE;
    auto& melee = o.AddComponent<EnemyMeleeAttack>();
    melee.targetLayer = rt::LayerMask::Of(kPlayer);
    // Long enough to span the whole call. The call comes at about 0.6 s, the gate is open again by
    // 2.8 s, and the second blow is due after 5 s, within the 5.3 s that the test runs.
    melee.meleeRate = 5.0f;
    auto& call = o.AddComponent<EnemyCallMinion>();
    call.minion = minionTemplate;
    call.layerAsGround = rt::LayerMask::Of(kGround);
    call.delayCallMin = call.delayCallMax = 0.5f;
  });
  caller.isPlayerDetected = true;
  Frames(2);
  ASSERT_EQ(caller.enemyState, ENEMYSTATE::ATTACK) << "the first blow";
  // Holds the time of the latest blow, so a larger value later on proves a second strike.
  const float firstBlow = Melee(caller).lastShoot;
  const float x = caller.transform().position().x;

  Seconds(0.6f);
  caller.HandleEvent("CallMinion");
  caller.HandleEvent("AnimCallMinion");
  ASSERT_EQ(Call(caller).listEnemy.size(), 1u);
  Seconds(2.2f);  // attack checks are allowed again; the blow still reloads
  ASSERT_TRUE(caller.allowCheckAttack);
  EXPECT_EQ(caller.enemyState, ENEMYSTATE::ATTACK) << "it stays while the blow reloads";
  Seconds(2.5f);  // the reload is over
  EXPECT_GT(Melee(caller).lastShoot, firstBlow) << "it strikes again";
  EXPECT_NEAR(caller.transform().position().x, x, 0.05f) << "without a step off";
  EXPECT_LT(target.transform().position().x, caller.transform().position().x);
}

TEST_F(MinionCallTest, ACallWithoutGroundRetriesAFewTimesAndStopsAtTheCallersDeath) {
  SmartEnemyGrounded& caller = Caller(0.0f);
  caller.transform().SetPosition({0.0f, 50.0f, 0.0f});  // far above the ground: the ray finds none
  caller.isSocking = true;
  Call(caller).CallMinion(false);
  EXPECT_TRUE(Call(caller).isSpawning);
  // The retries come 0.1 s apart, so this waits for all of them and a little more.
  Seconds(EnemyCallMinion::kMaxRetries * 0.1f + 0.2f);
  EXPECT_FALSE(Call(caller).isSpawning) << "the retries are capped";
  EXPECT_FALSE(Call(caller).CanCallMinion()) << "and the next call waits for the pause";

  // Outlasts the 0.5 s pause, so the next call is not held back by the failed one.
  Seconds(0.6f);
  Call(caller).CallMinion(false);
  // Dies while a retry is pending. Moving the body down to the ground afterwards removes the other
  // reason to fail, so death alone has to stop the spawn.
  caller.Die();
  caller.transform().SetPosition({0.0f, 0.6f, 0.0f});  // ground would be found now
  Seconds(0.3f);
  EXPECT_TRUE(Call(caller).listEnemy.empty()) << "a dead caller calls nobody";
  EXPECT_FALSE(Call(caller).isSpawning);
}

// ---- Movement --------------------------------------------------------------------------------

TEST_F(EnemyAttackTest, AnEnemyStopsAtAWallAndIsRemovedWhenItFallsOffTheBattlefield) {
  rt::GameObject& wall = Object("wall");
  wall.layer = kGround;
  wall.transform().SetPosition({-3.0f, 2.0f, 0.0f});
  wall.AddComponent<rt::BoxCollider2D>().size = {0.2f, 4.0f};
  SmartEnemyGrounded& walker = Enemy(0.0f);
  Seconds(4.0f);
  // The near face of the wall is at -3 + 0.1 = -2.9, and the walker's centre stops 0.25 short of
  // it.
  EXPECT_NEAR(walker.transform().position().x, -2.65f, 0.05f) << "stopped by the wall, not through it";
  EXPECT_NEAR(walker.transform().position().y, 0.6f, 0.05f) << "standing on the ground";

  SmartEnemyGrounded& faller = Enemy(0.0f);
  faller.transform().SetPosition({0.0f, -20.0f, 0.0f});  // below the ground: nothing to stand on
  // 5 units below the starting height, a drop that two seconds of falling must cover.
  faller.removeBelowY = -25.0f;
  Seconds(2.0f);
  // Removal switches the object off and does not destroy it, so the reference can still be read
  // here.
  EXPECT_FALSE(faller.gameObject().activeSelf());
}

}  // namespace
