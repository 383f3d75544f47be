/*
 * Checks how status effects on an enemy replace one another, how long they last and what damage
 * they do. The first test puts a combatant straight into an effect, applies one operation and
 * reads the result before a frame runs. The later tests step frames and watch health, speed, state
 * and floating texts change. Effects end by routines that wake after a delay, so those tests
 * depend on the order of calls and on the time stepped between them.
 */
#include <string>
#include <vector>

#include "game/combat/CombatantFixture.h"
#include "platform/core/Time.h"

namespace {

using testing_support::TestCombatant;
using E = ENEMYEFFECT;

enum class Op { Freeze, Lighting, Burning, Poison, Shoking };

const char* Name(Op op) {
  switch (op) {
    case Op::Freeze:
      return "Freeze";
    case Op::Lighting:
      return "Lighting";
    case Op::Burning:
      return "Burning";
    case Op::Poison:
      return "Poison";
    case Op::Shoking:
      return "Shoking";
  }
  return "?";
}

// Only the effect that holds right after the call matters here, so burn and shock can carry 0
// damage. The poison time must be at least one second: a shorter one ends at once, as the 0.9 s
// row of the tick test shows, and would read as NONE.
void Apply(Enemy& c, Op op) {
  switch (op) {
    case Op::Freeze:
      c.Freeze(5.0f, nullptr);
      break;
    case Op::Lighting:
      c.Lighting(0.5f, nullptr);
      break;
    case Op::Burning:
      c.Burning(0.0f, nullptr);
      break;
    case Op::Poison:
      c.Poison(10.0f, 5.0f, nullptr);
      break;
    case Op::Shoking:
      c.Shoking(0.0f, nullptr);
      break;
  }
}

class EnemyStatusEffectsTest : public testing_support::CombatantFixture {};

TEST_F(EnemyStatusEffectsTest, TransitionTable) {
  struct Case {
    E current;
    Op op;
    E allowed;  // the matching canBe... flag true
    E refused;  // the flag false: what remains after the clearing
  };
  // Refusal does not simply mean no change. From BURNING, FREEZE or SHOKING a refused new effect
  // can leave NONE, since the old one is cleared first, while a refused one leaves POISON and
  // EXPLOSION standing. Lighting gives FREEZE with the flag either way, and poison on a burning
  // enemy leaves the burn.
  const Case cases[] = {
      {E::NONE, Op::Freeze, E::FREEZE, E::NONE},
      {E::NONE, Op::Lighting, E::FREEZE, E::FREEZE},
      {E::NONE, Op::Burning, E::BURNING, E::NONE},
      {E::NONE, Op::Poison, E::POISON, E::NONE},
      {E::NONE, Op::Shoking, E::SHOKING, E::NONE},

      {E::BURNING, Op::Freeze, E::FREEZE, E::NONE},
      {E::BURNING, Op::Lighting, E::FREEZE, E::FREEZE},
      {E::BURNING, Op::Burning, E::BURNING, E::BURNING},
      {E::BURNING, Op::Poison, E::BURNING, E::BURNING},
      {E::BURNING, Op::Shoking, E::SHOKING, E::NONE},

      {E::FREEZE, Op::Freeze, E::FREEZE, E::FREEZE},
      {E::FREEZE, Op::Lighting, E::FREEZE, E::FREEZE},
      {E::FREEZE, Op::Burning, E::BURNING, E::NONE},
      {E::FREEZE, Op::Poison, E::POISON, E::NONE},
      {E::FREEZE, Op::Shoking, E::SHOKING, E::NONE},

      {E::SHOKING, Op::Freeze, E::FREEZE, E::NONE},
      {E::SHOKING, Op::Lighting, E::FREEZE, E::FREEZE},
      {E::SHOKING, Op::Burning, E::BURNING, E::NONE},
      {E::SHOKING, Op::Poison, E::POISON, E::NONE},
      {E::SHOKING, Op::Shoking, E::SHOKING, E::SHOKING},

      {E::POISON, Op::Freeze, E::FREEZE, E::POISON},
      {E::POISON, Op::Lighting, E::FREEZE, E::FREEZE},
      {E::POISON, Op::Burning, E::BURNING, E::POISON},
      {E::POISON, Op::Poison, E::POISON, E::POISON},
      {E::POISON, Op::Shoking, E::SHOKING, E::POISON},

      {E::EXPLOSION, Op::Freeze, E::FREEZE, E::EXPLOSION},
      {E::EXPLOSION, Op::Lighting, E::FREEZE, E::FREEZE},
      {E::EXPLOSION, Op::Burning, E::BURNING, E::EXPLOSION},
      {E::EXPLOSION, Op::Poison, E::POISON, E::EXPLOSION},
      {E::EXPLOSION, Op::Shoking, E::SHOKING, E::EXPLOSION},
  };
  for (const Case& c : cases) {
    for (bool flag : {true, false}) {
      SCOPED_TRACE(std::string(Name(c.op)) + " on effect " + std::to_string(static_cast<int>(c.current)) +
                   (flag ? ", allowed" : ", refused"));
      // All four flags move together, so a row shows the allowed or refused outcome but not which
      // flag gates the operation. A fresh combatant per pass keeps the effects of earlier rows
      // out.
      TestCombatant& enemy =
          Combatant([&](TestCombatant& e) { e.canBeFreeze = e.canBeBurn = e.canBePoison = e.canBeShock = flag; });
      enemy.SetEnemyEffect(c.current);
      Apply(enemy, c.op);
      EXPECT_EQ(enemy.enemyEffect, flag ? c.allowed : c.refused);
    }
  }
}

TEST_F(EnemyStatusEffectsTest, PoisonTicksOncePerWholeSecondWithinTheResistanceRange) {
  struct Case {
    float resist;
    float time;
    int ticks;
    int lowest;
    int highest;
  };
  // The bounds are 80 times the share left after taking off resist to resist + 10 percent: for 10
  // that is 80 x 0.8 = 64 up to 80 x 0.9 = 72, for 50 it is 32 to 40.
  const Case cases[] = {
      {10.0f, 5.0f, 5, 64, 72},  // the default record: 80 a second for 5 s
      {0.0f, 3.0f, 3, 72, 80},
      {50.0f, 2.0f, 2, 32, 40},
      // Past 90 points of resistance the draw would turn negative: poison never heals.
      {100.0f, 2.0f, 2, 0, 0},
      {10.0f, 0.9f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("resist " + std::to_string(c.resist) + ", time " + std::to_string(c.time));
    TestCombatant& enemy = Combatant([&](TestCombatant& e) {
      e.health = 1000;
      e.resistPoisonPercent = c.resist;
    });
    const size_t textsBefore = texts.All().size();
    const float start = rt::Time::time();
    enemy.Poison(80.0f, c.time, nullptr);
    if (c.ticks == 0) {
      EXPECT_EQ(enemy.enemyEffect, E::NONE) << "ends at once";
      EXPECT_FLOAT_EQ(enemy.multipleSpeed, 1.0f);
    } else {
      EXPECT_EQ(enemy.enemyEffect, E::POISON);
      EXPECT_FLOAT_EQ(enemy.multipleSpeed, 0.3f);
    }

    std::vector<int> ticks;
    std::vector<float> when;
    int health = enemy.currentHealth;
    size_t shown = textsBefore;
    // Seven seconds at 60 frames each outlast the longest poison, 5 s, so a surplus tick would be
    // caught too.
    for (int frame = 0; frame < 60 * 7; ++frame) {
      Frames(1);
      // A new text marks a tick, not a loss of health: at 100 resistance both ticks remove 0 and
      // would otherwise go unseen.
      if (texts.All().size() == shown) continue;
      shown = texts.All().size();
      ticks.push_back(health - enemy.currentHealth);
      health = enemy.currentHealth;
      when.push_back(rt::Time::time() - start);
    }
    ASSERT_EQ(static_cast<int>(ticks.size()), c.ticks);
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_GE(ticks[i], c.lowest);
      EXPECT_LE(ticks[i], c.highest);
      EXPECT_NEAR(when[i], 1.0f + static_cast<float>(i), 1.5f / 60.0f) << "tick " << i;
      EXPECT_EQ(texts.All()[textsBefore + i].text, std::to_string(ticks[i]));
    }
    EXPECT_EQ(enemy.enemyEffect, E::NONE);
    EXPECT_FLOAT_EQ(enemy.multipleSpeed, 1.0f);
    EXPECT_EQ(enemy.enemyState, ENEMYSTATE::WALK);
  }
}

TEST_F(EnemyStatusEffectsTest, FatalPoisonTickEndsThePoisonAndKills) {
  TestCombatant& enemy = Combatant([](TestCombatant& e) { e.health = 100; });
  enemy.Poison(80.0f, 5.0f, nullptr);
  // A tick takes at most 80 of the 100 health, so the first cannot kill; 2.1 s reaches the second
  // one.
  Seconds(2.1f);
  EXPECT_EQ(enemy.enemyState, ENEMYSTATE::DEATH);
  EXPECT_EQ(enemy.enemyEffect, E::NONE);
  EXPECT_FLOAT_EQ(enemy.multipleSpeed, 1.0f);
  EXPECT_EQ(Heard().CountPlays("die"), 1);
}

TEST_F(EnemyStatusEffectsTest, EndingRoutinesAreNeverCancelledOnlyFindTheirEffectGone) {
  // Frozen for 5 s at 0, burned at 1 (which thaws it), frozen again at 2: the first freeze
  // routine wakes at 5, finds a freeze and ends it.
  TestCombatant& enemy = Combatant();
  enemy.Freeze(5.0f, nullptr);
  Seconds(1.0f);
  enemy.Burning(0.0f, nullptr);
  EXPECT_EQ(enemy.enemyEffect, E::BURNING);
  Seconds(1.05f);
  EXPECT_EQ(enemy.enemyEffect, E::NONE) << "the burn lasts one second";
  enemy.Freeze(5.0f, nullptr);
  // This stops at 4.95 s and the next step at 5.15 s, either side of the first routine's wake-up;
  // the second freeze alone would last until 7.05 s.
  Seconds(2.9f);
  EXPECT_EQ(enemy.enemyEffect, E::FREEZE);
  Seconds(0.2f);
  EXPECT_EQ(enemy.enemyEffect, E::NONE);

  // A freeze routine that wakes under a shock leaves the shock alone.
  TestCombatant& shocked = Combatant();
  shocked.Freeze(1.0f, nullptr);
  shocked.Shoking(0.0f, nullptr);
  Seconds(1.5f);
  EXPECT_EQ(shocked.enemyEffect, E::SHOKING);
  Seconds(0.6f);
  EXPECT_EQ(shocked.enemyEffect, E::NONE) << "the shock's own routine ends it";

  // Freezing a poisoned combatant: the ticks go on under the freeze, and the poison's end
  // finds a freeze and leaves the slow-down.
  TestCombatant& poisoned = Combatant([](TestCombatant& e) { e.health = 1000; });
  poisoned.Poison(80.0f, 2.0f, nullptr);
  poisoned.Freeze(10.0f, nullptr);
  Seconds(2.1f);
  // Two ticks of at least 64 leave 872 or less, under the limit of 874; one tick alone, at most
  // 80, would leave 920 or more and fail.
  EXPECT_LT(poisoned.currentHealth, 1000 - 2 * 63);
  EXPECT_EQ(poisoned.enemyEffect, E::FREEZE);
  EXPECT_FLOAT_EQ(poisoned.multipleSpeed, 0.3f);
}

TEST_F(EnemyStatusEffectsTest, BurnAndShockDamageTheIntegerPartEveryFrame) {
  TestCombatant& burning = Combatant([](TestCombatant& e) { e.health = 1000; });
  TestCombatant& shocked = Combatant([](TestCombatant& e) { e.health = 1000; });
  TestCombatant& faint = Combatant([](TestCombatant& e) { e.health = 1000; });
  burning.Burning(2.7f, nullptr);
  shocked.Shoking(3.0f, nullptr);
  faint.Burning(0.9f, nullptr);
  Frames(10);
  EXPECT_EQ(burning.currentHealth, 1000 - 2 * 10);
  EXPECT_EQ(shocked.currentHealth, 1000 - 3 * 10);
  // The fraction is dropped anew each frame and not saved up: 0.9 over ten frames would otherwise
  // add up to 9.
  EXPECT_EQ(faint.currentHealth, 1000);
  Seconds(2.1f);
  EXPECT_EQ(shocked.enemyEffect, E::NONE) << "timeShocking is 2 s";
  // Two seconds are 120 frames, so 3 a frame makes 360, and the margin of 3 is one frame's damage.
  EXPECT_NEAR(shocked.currentHealth, 1000 - 3 * 120, 3) << "one frame either way at the end";
}

}  // namespace
