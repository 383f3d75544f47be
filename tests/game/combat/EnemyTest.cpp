/*
 * Checks how a combatant takes damage, dies, pays its reward, enters the level and carries its
 * health bar. The tests build combatants through the fixture, strike them or call their methods,
 * and compare health, state and effect with the sounds, floating texts and pooled objects left
 * behind. Combatants in one test share those records, so a test clears them or takes a count just
 * before the step it measures. Some changes need time, such as the end of a stun or of the idle
 * stand after a sighting, and there the order of waits and calls is part of the check.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/combat/CombatantFixture.h"
#include "game/combat/GiveCoinWhenDie.h"
#include "game/combat/GiveExpWhenDie.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

using testing_support::TestCombatant;

// One chance serves both the freeze and the poison roll, and the type decides which roll is made.
// The tests pass 0 or 1, so the outcome is certain. Lightning takes hold even with a chance of 0.
std::shared_ptr<const WeaponEffect> Record(WEAPON_EFFECT type, float chance) {
  auto record = std::make_shared<WeaponEffect>();
  record->effectType = type;
  record->freezeChance = chance;
  record->poisonChance = chance;
  return record;
}

// The limit, 2147483647, to which damage, health and rewards are held.
constexpr int kMostInt = std::numeric_limits<int>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

class EnemyTest : public testing_support::CombatantFixture {};

// Each row strikes a fresh combatant once and lists all that the hit should leave behind. The
// damage is cut to a whole number and taken off, and a health of 0 or less means death, with no
// weapon effect and no Hit. For a survivor, FREEZE and POISON replace Hit even when their roll
// fails, while LIGHTING stuns and lets Hit run as well.
TEST_F(EnemyTest, DamagePipeline) {
  const rt::Template& hitFX = runtime->templates().Register("TestHitFX", [](rt::GameObject&) {});
  // Each row uses one effect. The empty template has nothing that switches an effect off again, so
  // the pool must hold enough for all the rows at once.
  SpawnSystemHelper::PreloadObject(&hitFX, 32);
  // The pool files its objects under the template's id. Inactive ones are waiting to be used and
  // are left out.
  auto activeHitFX = [&] {
    std::vector<rt::GameObject*> out;
    for (const auto& fx : SpawnSystemHelper::instance->instantiatedObjects[hitFX.GetInstanceID()])
      if (fx && fx->activeSelf()) out.push_back(fx.Get());
    return out;
  };

  struct Case {
    const char* name;
    int health;
    DIEBEHAVIOR dieBehavior;
    ENEMYEFFECT effectBefore;
    float damage;
    std::shared_ptr<const WeaponEffect> record;
    WEAPON_EFFECT forceEffect;
    // Expected:
    int healthAfter;
    ENEMYSTATE state;
    ENEMYEFFECT effect;
    const char* text;
    int hitSounds;  // Hit ran: the hit sound, and one knock-back
    int dieSounds;
    int blowSounds;
  };
  // Health is not held at 0: 45.5 is cut to 45, and 30 - 45 leaves -15. The largest blow still
  // fits an int, since 100 - 2147483647 is -2147483547.
  const Case cases[] = {
      {"0.9 removes nothing but still shows, sounds and places", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 0.9f,
       nullptr, WEAPON_EFFECT::NONE, 100, ENEMYSTATE::WALK, ENEMYEFFECT::NONE, "0", 1, 0, 0},
      {"the fraction is dropped", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 12.7f, nullptr, WEAPON_EFFECT::NONE, 88,
       ENEMYSTATE::WALK, ENEMYEFFECT::NONE, "12", 1, 0, 0},
      {"exactly 0 kills", 30, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 30.0f, nullptr, WEAPON_EFFECT::NONE, 0,
       ENEMYSTATE::DEATH, ENEMYEFFECT::NONE, "30", 0, 1, 0},
      {"blow-up death whatever the effect, weapon effect not applied", 30, DIEBEHAVIOR::BLOWUP, ENEMYEFFECT::SHOKING,
       45.5f, Record(WEAPON_EFFECT::FREEZE, 1.0f), WEAPON_EFFECT::NONE, -15, ENEMYSTATE::DEATH, ENEMYEFFECT::EXPLOSION,
       "45", 0, 0, 1},
      {"an ordinary death ends a shock", 30, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::SHOKING, 30.0f, nullptr,
       WEAPON_EFFECT::NONE, 0, ENEMYSTATE::DEATH, ENEMYEFFECT::NONE, "30", 0, 1, 0},
      {"freeze roll failing: no freeze and no Hit", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 40.0f,
       Record(WEAPON_EFFECT::FREEZE, 0.0f), WEAPON_EFFECT::NONE, 60, ENEMYSTATE::WALK, ENEMYEFFECT::NONE, "40", 0, 0,
       0},
      {"freeze roll holding: frozen, still no Hit", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 40.0f,
       Record(WEAPON_EFFECT::FREEZE, 1.0f), WEAPON_EFFECT::NONE, 60, ENEMYSTATE::WALK, ENEMYEFFECT::FREEZE, "40", 0, 0,
       0},
      {"lightning stuns, then Hit", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 40.0f,
       Record(WEAPON_EFFECT::LIGHTING, 0.0f), WEAPON_EFFECT::NONE, 60, ENEMYSTATE::WALK, ENEMYEFFECT::FREEZE, "40", 1,
       0, 0},
      {"poison takes hold, no Hit", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 40.0f,
       Record(WEAPON_EFFECT::POISON, 1.0f), WEAPON_EFFECT::NONE, 60, ENEMYSTATE::WALK, ENEMYEFFECT::POISON, "40", 0, 0,
       0},
      {"the forced effect wins over the record's", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 40.0f,
       Record(WEAPON_EFFECT::FREEZE, 1.0f), WEAPON_EFFECT::POISON, 60, ENEMYSTATE::WALK, ENEMYEFFECT::POISON, "40", 0,
       0, 0},
      {"a forced effect without a record is ignored", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 40.0f, nullptr,
       WEAPON_EFFECT::FREEZE, 60, ENEMYSTATE::WALK, ENEMYEFFECT::NONE, "40", 1, 0, 0},
      // A float past int's range is held to it (a plain cast has no defined result).
      {"a blow past int's range takes the most an int holds", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 1.0e20f,
       nullptr, WEAPON_EFFECT::NONE, 100 - kMostInt, ENEMYSTATE::DEATH, ENEMYEFFECT::NONE, "2147483647", 0, 1, 0},
      {"an infinite blow likewise", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, kInfinity, nullptr,
       WEAPON_EFFECT::NONE, 100 - kMostInt, ENEMYSTATE::DEATH, ENEMYEFFECT::NONE, "2147483647", 0, 1, 0},
      {"a NaN blow removes nothing", 100, DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, kNaN, nullptr, WEAPON_EFFECT::NONE,
       100, ENEMYSTATE::WALK, ENEMYEFFECT::NONE, "0", 1, 0, 0},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Health and effects are set before the first frame, because that is when the combatant copies
    // its starting health.
    TestCombatant& enemy = Combatant([&](TestCombatant& e) {
      e.health = c.health;
      e.dieBehavior = c.dieBehavior;
      e.hitFX = &hitFX;
    });
    // Applied before the sounds are cleared and the counts are taken, so whatever the earlier
    // effect brings is not charged to the hit.
    enemy.SetEnemyEffect(c.effectBefore);
    Heard().Clear();
    const size_t textsBefore = texts.All().size();
    const size_t fxBefore = activeHitFX().size();

    Hit(enemy, c.damage, c.record, c.forceEffect, {3.0f, 1.5f});

    EXPECT_EQ(enemy.currentHealth, c.healthAfter);
    EXPECT_EQ(enemy.enemyState, c.state);
    EXPECT_EQ(enemy.enemyEffect, c.effect);
    // The hit point is kept for blows that remove nothing and for blows that kill.
    EXPECT_EQ(enemy.hitPos, rt::Vector2(3.0f, 1.5f));
    EXPECT_EQ(Heard().CountPlays("hit"), c.hitSounds);
    // Hit plays the sound and knocks back together, so one expected number serves for both. The
    // combatant is new, so its count began at 0.
    EXPECT_EQ(enemy.knockBacks, c.hitSounds);
    EXPECT_EQ(Heard().CountPlays("die"), c.dieSounds);
    EXPECT_EQ(Heard().CountPlays("blow"), c.blowSounds);

    const auto shown = texts.All();
    ASSERT_EQ(shown.size(), textsBefore + 1);
    EXPECT_EQ(shown.back().text, c.text);
    EXPECT_EQ(shown.back().color, rt::Color(1, 0, 0, 1));
    // The combatant stands at y 1.0 and the offset adds 1.5. The text does not follow the hit
    // point at y 1.5.
    EXPECT_EQ(shown.back().worldPoint, rt::Vector2(3.0f, 2.5f)) << "at the combatant, raised by healthBarOffset";

    // One pooled hit effect more is active, scattered around the hit point.
    EXPECT_EQ(activeHitFX().size(), fxBefore + 1);
    ASSERT_TRUE(enemy.healthBar);
    if (c.state != ENEMYSTATE::DEATH) {
      // The bar is scaled by the share of health left, so 88 of 100 gives 0.88. The cast comes
      // before the division, which would otherwise be done in whole numbers.
      EXPECT_FLOAT_EQ(enemy.healthBar->healthBar->localScale().x, static_cast<float>(c.healthAfter) / c.health);
    } else {
      EXPECT_FALSE(enemy.healthBar->gameObject().activeSelf()) << "an empty bar goes at once";
    }
  }
  // Every row strikes the same point, so a single pass at the end can check the scatter of all the
  // effects.
  for (rt::GameObject* fx : activeHitFX()) {
    const rt::Vector3 p = fx->transform().position();
    EXPECT_LE(std::fabs(p.x - 3.0f), 0.2f);
    EXPECT_LE(std::fabs(p.y - 1.5f), 0.2f);
    EXPECT_EQ(p.z, 0.0f);
  }
}

// Burning and shock strike every frame through the same truncation: a wild amount is held to
// int's range, NaN does nothing, and a health already far below 0 stays an int.
TEST_F(EnemyTest, PerFrameDamagePastIntsRangeIsHeldToIt) {
  struct Case {
    const char* name;
    float damage;
    int healthAfter;
    ENEMYSTATE state;
  };
  // Negative damage heals, and 100 plus the largest amount would run past the top of int. The
  // health itself therefore has to be held to the range, not just the damage.
  const Case cases[] = {
      {"NaN", kNaN, 100, ENEMYSTATE::WALK},
      {"huge", 3.0e30f, 100 - kMostInt, ENEMYSTATE::DEATH},
      {"negative infinity heals to the most an int holds", -kInfinity, kMostInt, ENEMYSTATE::WALK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestCombatant& enemy = Combatant([](TestCombatant& e) { e.health = 100; });
    enemy.CheckDamagePerFrame(c.damage);
    EXPECT_EQ(enemy.currentHealth, c.healthAfter);
    EXPECT_EQ(enemy.enemyState, c.state);
  }
}

TEST_F(EnemyTest, LightningStunEndsAfterHalfASecond) {
  TestCombatant& enemy = Combatant();
  Hit(enemy, 10.0f, Record(WEAPON_EFFECT::LIGHTING, 0.0f));
  EXPECT_EQ(enemy.enemyEffect, ENEMYEFFECT::FREEZE);
  // 0.45 s lies just inside the half second, and the next wait takes the time to 0.55 s, just past
  // it.
  Seconds(0.45f);
  EXPECT_EQ(enemy.enemyEffect, ENEMYEFFECT::FREEZE);
  Seconds(0.1f);
  EXPECT_EQ(enemy.enemyEffect, ENEMYEFFECT::NONE);
}

TEST_F(EnemyTest, DeadOrStoppedCombatantIgnoresHitsEntirely) {
  TestCombatant& stopped = Combatant();
  stopped.isStopping = true;
  // 10 health against a hit of 10 leaves exactly 0, the value that must stay unchanged below.
  TestCombatant& dead = Combatant([](TestCombatant& e) { e.health = 10; });
  Hit(dead, 10.0f);
  // Taken after the killing blow, whose own text and death sound are not part of what is checked.
  const size_t shown = texts.All().size();
  Heard().Clear();

  Hit(stopped, 50.0f, Record(WEAPON_EFFECT::LIGHTING, 0.0f));
  Hit(dead, 50.0f, Record(WEAPON_EFFECT::LIGHTING, 0.0f));
  // Damage per frame comes in by another method than Hit, so it needs its own check for the dead.
  dead.CheckDamagePerFrame(50.0f);

  EXPECT_EQ(stopped.currentHealth, 100);
  EXPECT_EQ(stopped.enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_EQ(dead.currentHealth, 0);
  EXPECT_EQ(dead.enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_EQ(texts.All().size(), shown);
  EXPECT_TRUE(Heard().plays().empty());
}

// A late poison tick used to run the whole death again on a bare combatant: the coins were
// saved a second time.
TEST_F(EnemyTest, SecondDieGivesNoSecondReward) {
  rt::GameObject& managerObject = Object("GameManager");
  GameManager& manager = managerObject.AddComponent<GameManager>();
  TestCombatant& enemy = Combatant([](TestCombatant& e) {
    auto& coin = e.gameObject().AddComponent<GiveCoinWhenDie>();
    // Equal bounds make the reward exact, so paying twice would show as 6 coins and 8 experience.
    coin.coinGiveMin = coin.coinGiveMax = 3;
    auto& exp = e.gameObject().AddComponent<GiveExpWhenDie>();
    exp.expMin = exp.expMax = 4;
  });
  const int coins = GlobalValue::SavedCoins();
  const int experience = manager.currentExp;

  enemy.Die();
  enemy.Die();

  EXPECT_EQ(GlobalValue::SavedCoins(), coins + 3);
  EXPECT_EQ(manager.currentExp, experience + 4);
  EXPECT_EQ(Heard().CountPlays("die"), 1);
  EXPECT_EQ(texts.Texts().back(), "3");
}

// Coins and experience that have reached the largest int stay there: the sum used to wrap
// to a negative number (and stop a build that checks for signed overflow).
TEST_F(EnemyTest, RewardsStopAtTheLargestInt) {
  constexpr int kMost = std::numeric_limits<int>::max();
  GameManager& manager = Object("GameManager").AddComponent<GameManager>();
  // Coins start 2 below the limit and experience 1 below it, so the first rewards of 3 and 4 would
  // pass it. The second death starts with both already at the limit.
  GlobalValue::SavedCoins(kMost - 2);
  manager.currentExp = kMost - 1;
  for (int death = 0; death < 2; ++death) {
    TestCombatant& enemy = Combatant([](TestCombatant& e) {
      auto& coin = e.gameObject().AddComponent<GiveCoinWhenDie>();
      coin.coinGiveMin = coin.coinGiveMax = 3;
      auto& exp = e.gameObject().AddComponent<GiveExpWhenDie>();
      exp.expMin = exp.expMax = 4;
    });
    enemy.Die();
    EXPECT_EQ(GlobalValue::SavedCoins(), kMost) << "death " << death;
    EXPECT_EQ(manager.currentExp, kMost) << "death " << death;
  }
}

TEST_F(EnemyTest, FirstSightingStandsIdleThenWalksAndNeverRaisesTheDead) {
  TestCombatant& walker = Combatant();
  TestCombatant& attacker = Combatant();
  TestCombatant& dying = Combatant();
  // All three get the same sighting with a stand of 1 second. What happens to each during that
  // second decides whether the end of the stand may set it walking.
  for (Enemy* e : {&walker, &attacker, &dying}) e->DetectPlayer(1.0f);
  EXPECT_FALSE(walker.isPlayerDetected) << "marked one frame later";
  Frames(1);
  EXPECT_TRUE(walker.isPlayerDetected);
  EXPECT_EQ(walker.enemyState, ENEMYSTATE::IDLE);

  // This one leaves IDLE before the stand is over, and the next is killed. Setting either of them
  // to WALK at the end would break off an attack or raise the dead.
  attacker.SetEnemyState(ENEMYSTATE::ATTACK);
  Hit(dying, 100.0f);
  // If this second call were accepted, its delay of 0 would end the stand at once and the IDLE
  // check below would fail.
  walker.DetectPlayer(0.0f);  // after the sighting began: nothing
  Seconds(0.5f);
  EXPECT_EQ(walker.enemyState, ENEMYSTATE::IDLE);
  // 1.1 s since the sighting, just past the stand of 1 second.
  Seconds(0.6f);
  EXPECT_EQ(walker.enemyState, ENEMYSTATE::WALK);
  EXPECT_EQ(attacker.enemyState, ENEMYSTATE::ATTACK);
  EXPECT_EQ(dying.enemyState, ENEMYSTATE::DEATH);
}

TEST_F(EnemyTest, EntryByStartBehaviour) {
  struct Case {
    STARTBEHAVIOR entry;
    ENEMYSTATE first;
    ENEMYSTATE afterSpawnDelay;
    int spawnSounds;
  };
  // BURROWUP alone passes through SPAWNING, plays the spawn sound and starts to walk after the
  // delay. PARACHUTE is still IDLE once the delay has passed.
  const Case cases[] = {
      {STARTBEHAVIOR::NONE, ENEMYSTATE::WALK, ENEMYSTATE::WALK, 0},
      {STARTBEHAVIOR::WALK_RIGHT, ENEMYSTATE::WALK, ENEMYSTATE::WALK, 0},
      {STARTBEHAVIOR::WALK_LEFT, ENEMYSTATE::WALK, ENEMYSTATE::WALK, 0},
      {STARTBEHAVIOR::PARACHUTE, ENEMYSTATE::IDLE, ENEMYSTATE::IDLE, 0},
      {STARTBEHAVIOR::BURROWUP, ENEMYSTATE::SPAWNING, ENEMYSTATE::WALK, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.entry));
    Heard().Clear();
    TestCombatant& enemy = Combatant([&](TestCombatant& e) {
      e.startBehavior = c.entry;
      e.soundSpawn = {Clip("spawn")};
      // The wait of 0.6 s below runs past this delay, so the second state is read after spawning
      // has ended.
      e.spawnDelay = 0.5f;
      e.health = 70;
      e.walkSpeed = 2.5f;
    });
    EXPECT_EQ(enemy.enemyState, c.first);
    EXPECT_EQ(Heard().CountPlays("spawn"), c.spawnSounds);
    EXPECT_EQ(enemy.currentHealth, 70);
    EXPECT_FLOAT_EQ(enemy.moveSpeed, 2.5f);
    EXPECT_FLOAT_EQ(enemy.gravity, 0.0f) << "useGravity is false";
    Seconds(0.6f);
    EXPECT_EQ(enemy.enemyState, c.afterSpawnDelay);
  }

  // Game over during a burrow-up stands the combatant idle, and the end of spawning finds it
  // no longer playing and does not set it walking.
  TestCombatant& late = Combatant([](TestCombatant& e) { e.startBehavior = STARTBEHAVIOR::BURROWUP; });
  // Arrives while the combatant is still SPAWNING, one frame after it was made.
  late.IGameOver();
  EXPECT_EQ(late.enemyState, ENEMYSTATE::IDLE);
  Seconds(1.1f);
  EXPECT_EQ(late.enemyState, ENEMYSTATE::IDLE);
  EXPECT_FALSE(late.isPlaying);

  TestCombatant& heavy = Combatant([](TestCombatant& e) { e.useGravity = true; });
  // 35 is the default gravity, which takes effect when useGravity is set; the rows above read 0
  // without it.
  EXPECT_FLOAT_EQ(heavy.gravity, 35.0f);
}

TEST_F(EnemyTest, DeathEffects) {
  auto fx = [&](const char* name) {
    const rt::Template& t = runtime->templates().Register(name, [](rt::GameObject&) {});
    // A death leaves at most 4 puddles, and each round switches the last ones off, so 8 objects
    // are enough for all the rounds.
    SpawnSystemHelper::PreloadObject(&t, 8);
    return &t;
  };
  const rt::Template* puddle = fx("TestPuddle");
  const rt::Template* pieceA = fx("TestPieceA");
  const rt::Template* pieceB = fx("TestPieceB");
  const rt::Template* frozen = fx("TestFrozen");
  // Not preloaded, unlike the others. The test finds the object by its template name instead of
  // looking in the pool.
  const rt::Template& dieFX = runtime->templates().Register("TestDieFX", [](rt::GameObject&) {});
  auto active = [&](const rt::Template* t) {
    std::vector<rt::GameObject*> out;
    for (const auto& o : SpawnSystemHelper::instance->instantiatedObjects[t->GetInstanceID()])
      if (o && o->activeSelf()) out.push_back(o.Get());
    return out;
  };
  auto deactivate = [&](const rt::Template* t) {
    for (rt::GameObject* o : active(t)) o->SetActive(false);
  };
  auto setup = [&](TestCombatant& e) {
    e.bloodPuddleFX = puddle;
    e.explosionFX = {pieceA, pieceB};
    e.dieFrozenFX = frozen;
    e.dieFX = &dieFX;
  };

  // An explosion: 2 to 4 puddles within twice the scatter, 1 or 2 pieces, the blow sound.
  std::vector<size_t> puddles;
  std::vector<size_t> pieces;
  for (int i = 0; i < 12; ++i) {
    TestCombatant& enemy = Combatant(setup);
    // Switches off what earlier rounds left active, so the counts below belong to this death
    // alone.
    deactivate(puddle);
    deactivate(pieceA);
    deactivate(pieceB);
    Heard().Clear();
    // Die reads the current effect. EXPLOSION selects the blow sound, the puddles and the pieces
    // in place of the ordinary death sound.
    enemy.SetEnemyEffect(ENEMYEFFECT::EXPLOSION);
    enemy.Die();
    puddles.push_back(active(puddle).size());
    pieces.push_back(active(pieceA).size() + active(pieceB).size());
    for (rt::GameObject* p : active(puddle)) {
      // The combatant stands at (3, 1), and puddles spread twice as far sideways as up and down.
      EXPECT_LE(std::fabs(p->transform().position().x - 3.0f), 1.0f);
      EXPECT_LE(std::fabs(p->transform().position().y - 1.0f), 0.5f);
    }
    EXPECT_EQ(Heard().CountPlays("blow"), 1);
    EXPECT_EQ(Heard().CountPlays("die"), 0);
    EXPECT_TRUE(active(frozen).empty());
  }
  // Both ends of each range must turn up within the twelve deaths, so a draw that stopped short of
  // its top or bottom would show here.
  EXPECT_EQ(*std::min_element(puddles.begin(), puddles.end()), 2u);
  EXPECT_EQ(*std::max_element(puddles.begin(), puddles.end()), 4u);
  EXPECT_EQ(*std::min_element(pieces.begin(), pieces.end()), 1u);
  EXPECT_EQ(*std::max_element(pieces.begin(), pieces.end()), 2u);

  // A frozen death: the frozen effect at the last hit point, the die effect at the combatant,
  // the ordinary death sound, no puddle.
  deactivate(puddle);
  TestCombatant& enemy = Combatant([&](TestCombatant& e) {
    setup(e);
    e.bloodPuddleFX = nullptr;
  });
  // Five seconds keep the combatant frozen until the hit, which follows with no frames in between.
  enemy.Freeze(5.0f, nullptr);
  Heard().Clear();
  // Strikes away from the combatant's own position, so the effect placed at the hit point can be
  // told from the one placed at (3, 1).
  Hit(enemy, 100.0f, nullptr, WEAPON_EFFECT::NONE, {2.5f, 0.5f});
  ASSERT_EQ(active(frozen).size(), 1u);
  EXPECT_EQ(active(frozen)[0]->transform().position(), rt::Vector3(2.5f, 0.5f, 0.0f));
  rt::GameObject* made = runtime->FindObject("TestDieFX");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), rt::Vector3(3.0f, 1.0f, 0.0f));
  EXPECT_EQ(Heard().CountPlays("die"), 1);
  EXPECT_TRUE(active(puddle).empty());
}

TEST_F(EnemyTest, HealthBarTakesTheSignOfTheCombatantsScale) {
  TestCombatant& enemy = Combatant();
  ASSERT_TRUE(enemy.healthBar);
  rt::Transform& bar = enemy.healthBar->transform();
  Frames(1);
  EXPECT_EQ(bar.position(), rt::Vector3(3.0f, 2.5f, 0.0f)) << "follows at healthBarOffset";
  // A width other than 1 shows that the bar keeps its size and changes just its sign.
  bar.SetLocalScale({0.8f, 1.0f, 1.0f});
  enemy.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  Frames(1);
  // The depth goes from 1 to 0 because following the combatant rewrites the whole scale, not only
  // x.
  EXPECT_EQ(bar.localScale(), rt::Vector3(-0.8f, 1.0f, 0.0f));
  enemy.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
  Frames(1);
  EXPECT_EQ(bar.localScale().x, -0.8f) << "a scale of 0 counts as negative";
  enemy.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
  Frames(1);
  // The combatant's scale of 2 gives its sign and not its size: the bar is 0.8 wide, not 1.6.
  EXPECT_EQ(bar.localScale().x, 0.8f);
}

TEST_F(EnemyTest, FacesRightOnlyWhenTurnedHalfwayAboutTheVerticalAxis) {
  TestCombatant& enemy = Combatant();
  struct Case {
    rt::Vector3 euler;
    bool right;
  };
  // -180 and 540 degrees are the same turn as 180, so they count as facing right too. A quarter
  // turn does not.
  const Case cases[] = {
      {{0, 0, 0}, false}, {{0, 180, 0}, true}, {{0, -180, 0}, true}, {{0, 540, 0}, true}, {{0, 90, 0}, false},
  };
  for (const Case& c : cases) {
    enemy.transform().SetEulerAngles(c.euler);
    EXPECT_EQ(enemy.isFacingRight(), c.right) << c.euler.y;
  }
}

TEST_F(EnemyTest, DefaultRewardsStayBelowTheirUpperBounds) {
  GameManager& manager = Object("GameManager").AddComponent<GameManager>();
  SoundManager::Instance->coinCollect = Clip("coin");
  std::vector<int> coins;
  std::vector<int> experience;
  // Forty deaths give the random draw enough tries to show both the smallest and the largest
  // reward.
  for (int i = 0; i < 40; ++i) {
    TestCombatant& enemy = Combatant([](TestCombatant& e) {
      e.gameObject().AddComponent<GiveCoinWhenDie>();
      e.gameObject().AddComponent<GiveExpWhenDie>();
    });
    const int savedBefore = GlobalValue::SavedCoins();
    const int expBefore = manager.currentExp;
    enemy.Die();
    coins.push_back(GlobalValue::SavedCoins() - savedBefore);
    experience.push_back(manager.currentExp - expBefore);
    EXPECT_EQ(texts.Texts().back(), std::to_string(coins.back()));
    // The yellow tells the coin text from the red of a damage text. Experience adds no text after
    // it, or the last one would not be the coin amount.
    EXPECT_EQ(texts.All().back().color, rt::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
    EXPECT_EQ(texts.All().back().worldPoint, rt::Vector2(3.0f, 2.0f)) << "one unit above the enemy";
  }
  EXPECT_EQ(Heard().CountPlays("coin"), 40);
  // 5 and 9 coins, and 5 and 6 experience, are the lowest and highest amounts paid. The upper
  // bound itself is not among them.
  EXPECT_EQ(*std::min_element(coins.begin(), coins.end()), 5);
  EXPECT_EQ(*std::max_element(coins.begin(), coins.end()), 9);
  EXPECT_EQ(*std::min_element(experience.begin(), experience.end()), 5);
  EXPECT_EQ(*std::max_element(experience.begin(), experience.end()), 6);
}

class EnemyWithoutHealthBarTest : public testing_support::CombatantFixture {
 protected:
  // Passing false leaves the combat templates unregistered, so the health bar cannot be made.
  EnemyWithoutHealthBarTest() : CombatantFixture(false) {}
};

TEST_F(EnemyWithoutHealthBarTest, CombatantsFightWithoutBarsAndTheFaultIsLoggedOnce) {
  TestCombatant& first = Combatant();
  TestCombatant& second = Combatant();
  // Two combatants were made without a bar, yet the message is counted once.
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error,
                           "Enemy: the \"HealthBar\" template cannot be made; combatants go without a health bar"),
            1);
  EXPECT_FALSE(first.healthBar);
  // With no bar to update, both ways of taking damage must still work: 100 - 40 - 10 leaves 50,
  // and a hit of 100 kills the other combatant.
  Hit(first, 40.0f);
  Hit(second, 100.0f);
  first.CheckDamagePerFrame(10.0f);
  EXPECT_EQ(first.currentHealth, 50);
  EXPECT_EQ(second.enemyState, ENEMYSTATE::DEATH);
}

}  // namespace
