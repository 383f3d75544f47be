// The archer as the level makes it (its template, animator and arrow): whom it shoots, how
// its arrows leave the bow, how long it reloads, and how its body reacts and dies.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/ArcherTemplates.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/BallisticAim.h"
#include "game/archers/Player_Archer.h"
#include "game/combat/GroundEnemyFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using testing_support::RecordingReceiver;

// Fixture for one archer on the test ground. Archer() makes it and gives it one frame, Foe() gives
// it something to hit, and NextShot() steps the clock until NewArrows() reports a launch. A test
// that runs several archers in turn has to destroy the old one, let its arrows land and call
// NewArrows() once, or the next round would count arrows that are not its own.
class Player_ArcherTest : public testing_support::GroundEnemyFixture {
 protected:
  // The layers, the masks on the game object and the templates have to be in place before Archer()
  // is called: it looks the archer's template up and dereferences the result at once.
  Player_ArcherTest() {
    rt::Layers::Define(11, "Arrow");
    rt::Layers::Define(12, "EnemyShot");
    game->layerGround = rt::LayerMask::Of(kGround);
    game->layerEnemy = rt::LayerMask::Of(kEnemy);
    game->layerPlayer = rt::LayerMask::Of(kPlayer);
    content::ArcherTemplates::Register(runtime->templates());
  }

  /// An archer standing on the ground at x, facing right as on the wall; `setup` runs before
  /// its first frame, which it has had.
  Player_Archer& Archer(float x, const std::function<void(Player_Archer&)>& setup = {}) {
    rt::GameObject& o = runtime->Instantiate(*runtime->templates().Find(content::ArcherTemplates::kArcher),
                                             {x, 0.6f, 0.0f}, rt::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto& archer = *o.GetComponent<Player_Archer>();
    if (setup) setup(archer);
    Frames(1);
    return archer;
  }

  /// Something an arrow can hurt: a 1 x 2 box on the enemy layer standing at x.
  RecordingReceiver& Foe(float x, float y = 1.0f) {
    // The box's centre sits at y, so with the default of 1 a box two units high reaches from 0 to
    // 2. The receiver is returned because it records every hit in `taken`; its transform is what
    // the archer targets.
    rt::GameObject& o = Object("foe");
    o.layer = kEnemy;
    o.transform().SetPosition({x, y, 0.0f});
    o.AddComponent<rt::BoxCollider2D>().size = {1.0f, 2.0f};
    return o.AddComponent<RecordingReceiver>();
  }

  /// The arrows loosed since the last call. Arrows are reused once their flight is over, so
  /// a flight is told by the arrow's countdown: a new one starts it again from the top.
  std::vector<ArrowProjectile*> NewArrows() {
    std::vector<ArrowProjectile*> out;
    // A countdown of -1 lies below that of an arrow in flight, so whatever the instance shows when
    // it is loosed again counts as higher and therefore as new.
    for (Seen& s : seen_)
      if (!s.arrow || !s.arrow->activeInHierarchy()) s.countdown = -1.0f;  // put away: its next flight is new
    for (ArrowProjectile* a : runtime->FindObjectsOfType<ArrowProjectile>()) {
      // Held as a handle and not as a pointer, so that an entry whose arrow has been destroyed
      // reads as empty in the loop above and is not followed.
      const rt::Handle<rt::GameObject> made = &a->gameObject();
      auto seen = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.arrow == made; });
      if (seen == seen_.end()) {
        seen_.push_back({made, a->timeToLiveCounter});
      } else {
        // Within one flight the countdown only falls: an arrow last read at 2.50 and now at 2.48
        // is the same flight and is skipped, while one read at 2.50 and now at 2.98 has been
        // loosed again. The new reading is stored in both cases, so the next comparison is with
        // this call and not with the launch.
        const bool again = a->timeToLiveCounter > seen->countdown;
        seen->countdown = a->timeToLiveCounter;
        if (!again) continue;
      }
      out.push_back(a);
    }
    return out;
  }

  /// Frames until the archer looses (its arrows), at most `seconds`.
  std::vector<ArrowProjectile*> NextShot(float seconds = 3.0f) {
    // Returns with the first frame that shows a new arrow, so both arrows of a double shot come
    // back together. An empty result means that the time ran out. Each arrow is reported once per
    // flight, because the call to NewArrows() uses it up.
    const float until = rt::Time::time() + seconds;
    while (rt::Time::time() < until) {
      Frames(1);
      if (std::vector<ArrowProjectile*> made = NewArrows(); !made.empty()) return made;
    }
    return {};
  }

  // Read from the body's present velocity, so it is the launch angle only right after the shot;
  // later in the flight gravity has turned it.
  static float LaunchAngle(const ArrowProjectile& a) { return BallisticAim::ToAngle(a.rig->velocity()); }

  // Counts errors along with warnings, so a test that expects 0 fails on either.
  static int Warnings() { return rt::Log::Count(rt::LogLevel::Warning) + rt::Log::Count(rt::LogLevel::Error); }

 private:
  struct Seen {
    rt::Handle<rt::GameObject> arrow;
    float countdown;
  };
  // One entry for each arrow object seen so far, kept across calls; entries are reset to -1 but
  // not removed.
  std::vector<Seen> seen_;
};

TEST_F(Player_ArcherTest, ShootsTheNearestFoeOnTheSideItFaces) {
  // Nearer ones that must not be chosen: a foe behind the archer (an archer that locked onto
  // it would never shoot at all), and something on the enemy layer that takes no damage.
  RecordingReceiver& behind = Foe(-1.5f);
  // The post is 1 unit away in x, on the side the archer faces and on the enemy layer, but it has
  // no damage receiver. An archer that went by layer and distance alone would pick it before the
  // foe at 6.
  rt::GameObject& post = Object("post");
  post.layer = kEnemy;
  post.transform().SetPosition({1.0f, 5.0f, 0.0f});
  post.AddComponent<rt::BoxCollider2D>().size = {0.5f, 0.5f};
  RecordingReceiver& near = Foe(6.0f);
  RecordingReceiver& far = Foe(11.0f);
  Player_Archer& archer = Archer(0.0f);

  ASSERT_FALSE(NextShot().empty());
  EXPECT_EQ(archer.target.Get(), &near.transform());
  EXPECT_NEAR(archer.autoShootPoint.x, 6.0f, 1e-4f);
  // Time for the arrow to cover the 6 units; the hits are read only after that.
  Seconds(1.5f);
  EXPECT_FALSE(near.taken.empty()) << "the arc reaches the foe it was aimed at";
  EXPECT_TRUE(behind.taken.empty());
  EXPECT_TRUE(far.taken.empty());
  EXPECT_EQ(Warnings(), 0) << "every animation parameter the archer sets is its controller's";
}

TEST_F(Player_ArcherTest, LoosesAtTheSolvedAngleAndADoubleShotSpreadsThreeDegreesOnOneCriticalDraw) {
  for (const NumberArrow number : {NumberArrow::Single, NumberArrow::Double}) {
    SCOPED_TRACE(number == NumberArrow::Double ? "double" : "single");
    RecordingReceiver& foe = Foe(8.0f);
    // The short reload keeps eight shots quick, and a rate of one half lets both critical and
    // ordinary shots turn up among them.
    Player_Archer& archer = Archer(0.0f, [&](Player_Archer& a) {
      a.numberArrow = number;
      a.shootRate = 0.05f;
      a.criticalRate = 0.5f;
    });
    // Solves the same shot separately from the archer, with its own bow position, aim offset,
    // gravity and physics step. The step matters because the result is compared to within a
    // thousandth of a degree.
    BallisticAim::Shot shot;
    shot.launch = archer.firePostion->position().xy();
    shot.aim = foe.transform().position().xy() + archer.aimOffset;
    shot.gravityY = rt::Physics2D::gravity().y;
    shot.physicsStep = rt::Time::fixedDeltaTime();
    const float solved = BallisticAim::Solve(shot).angle;

    std::set<bool> criticals;
    for (int i = 0; i < 8; ++i) {
      std::vector<ArrowProjectile*> arrows = NextShot();
      ASSERT_EQ(arrows.size(), number == NumberArrow::Double ? 2u : 1u);
      // Reused arrows come in any order: the upper one first.
      std::sort(arrows.begin(), arrows.end(),
                [](const ArrowProjectile* a, const ArrowProjectile* b) { return LaunchAngle(*a) > LaunchAngle(*b); });
      if (arrows.size() == 1) {
        EXPECT_NEAR(LaunchAngle(*arrows[0]), solved, 1e-3f);
      } else {
        // The pair lies evenly about the solved angle: if that is 20 degrees, the arrows leave at
        // 21.5 and 18.5, three degrees apart.
        EXPECT_NEAR(LaunchAngle(*arrows[0]), solved + 1.5f, 1e-3f);
        EXPECT_NEAR(LaunchAngle(*arrows[1]), solved - 1.5f, 1e-3f);
        EXPECT_EQ(arrows[0]->criticalDamage, arrows[1]->criticalDamage) << "one draw for both";
      }
      // The first arrow stands for the shot, since the check above has shown that a pair agrees.
      criticals.insert(arrows[0]->criticalDamage);
    }
    if (number == NumberArrow::Double) {
      EXPECT_EQ(criticals.size(), 2u) << "critical and not, each shared by the pair";
    }
    // The second round needs an empty field: this archer would go on shooting beside the next one.
    // Four seconds let the arrows in the air finish, and the last call to NewArrows() takes note
    // of them, so that none is counted as the next archer's.
    rt::Destroy(archer.gameObject());
    rt::Destroy(foe.gameObject());
    Seconds(4.0f);
    NewArrows();
  }
}

TEST_F(Player_ArcherTest, ReloadLastsItsShootRateButNeverLessThanATenthAndTwoFifths) {
  struct Case {
    float shootRate;
    bool loadingShown;  // whether "isLoading" is ever seen set at the end of a frame
    float shownFrom, shownUntil, readyAt;
  };
  // With a rate of 1.0 the flag appears 0.1 s after the shot and goes at 1.0 s, and the archer is
  // ready 0.2 s later, at 1.2 s. With 0.05 the rate is over before the first 0.1 s is, so the flag
  // is not seen at the end of a frame and the archer is ready at 0.1 + 0.2 = 0.3 s.
  const Case cases[] = {{0.05f, false, 0.0f, 0.0f, 0.3f}, {1.0f, true, 0.1f, 1.0f, 1.2f}};
  // Three and a half frames of 1/60 s, about 0.058 s. Waits end on frame boundaries, so events may
  // come late by this much, but not early.
  const float slack = 3.5f / 60.0f;  // up to one frame per wait, and the frame that reads it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shootRate);
    RecordingReceiver& foe = Foe(8.0f);
    Player_Archer& archer = Archer(0.0f, [&](Player_Archer& a) { a.shootRate = c.shootRate; });
    ASSERT_FALSE(NextShot().empty());
    const float shot = archer.lastShoot;
    EXPECT_TRUE(archer.isLoading);
    // -1 stands for "not seen yet". If the archer does not get ready within three seconds, readyAt
    // keeps it and the lower bound below fails.
    float shownFrom = -1.0f, shownUntil = -1.0f, readyAt = -1.0f;
    while (readyAt < 0.0f && rt::Time::time() < shot + 3.0f) {
      Frames(1);
      const float t = rt::Time::time() - shot;
      const bool shown = archer.anim->GetBool("isLoading");
      if (shown && shownFrom < 0.0f) shownFrom = t;
      // Records only the first time the flag goes out after having been seen; before that, an
      // unset flag just means that loading is not shown yet.
      if (!shown && shownFrom >= 0.0f && shownUntil < 0.0f) shownUntil = t;
      if (archer.isAvailable) readyAt = t;
    }
    EXPECT_FALSE(archer.isLoading);
    EXPECT_GE(readyAt, c.readyAt - 1e-4f);
    EXPECT_LE(readyAt, c.readyAt + slack);
    EXPECT_EQ(shownFrom >= 0.0f, c.loadingShown);
    if (c.loadingShown) {
      EXPECT_GE(shownFrom, c.shownFrom - 1e-4f);
      EXPECT_LE(shownFrom, c.shownFrom + slack);
      EXPECT_GE(shownUntil, c.shownUntil - 1e-4f);
      EXPECT_LE(shownUntil, c.shownUntil + slack);
    }
    rt::Destroy(archer.gameObject());
    rt::Destroy(foe.gameObject());
    Seconds(4.0f);
    NewArrows();
  }
}

TEST_F(Player_ArcherTest, ADeadArcherNeverShootsEvenWhileItBurns) {
  Foe(8.0f);
  // A burning death keeps the archer's routines until the burn removes it a second later.
  Player_Archer& burnt = Archer(0.0f);
  burnt.Burning(1000.0f, nullptr);
  Frames(2);
  // Makes sure that the burn has killed the archer; otherwise the silence below would prove
  // nothing about the dead.
  ASSERT_TRUE(burnt.isDead);
  EXPECT_EQ(burnt.enemyEffect, ENEMYEFFECT::BURNING);
  EXPECT_TRUE(NextShot(1.5f).empty());

  // Killed between choosing its aim and loosing.
  Player_Archer& archer = Archer(0.0f);
  while (!archer.target && rt::Time::time() < 5.0f) Frames(1);
  // Tells a chosen target from a loop that merely ran out of time. The killing hit follows before
  // another frame passes, so the archer dies with its aim already taken.
  ASSERT_TRUE(archer.target);
  Hit(archer, 1000.0f);
  EXPECT_TRUE(NextShot(1.5f).empty());
}

TEST_F(Player_ArcherTest, AnArcherWithoutAWeaponRecordOfItsTypeKeepsItsOwn) {
  const auto own = std::make_shared<WeaponEffect>();
  for (const bool typeHasRecord : {false, true}) {
    SCOPED_TRACE(typeHasRecord);
    // The ID differs in each round because upgrades are stored under it; the 5 points stored for
    // "with" must not reach "without".
    auto& type = Object("type").AddComponent<UpgradedCharacterParameter>();
    type.ID = typeHasRecord ? "with" : "without";
    type.criticalDamagePercent = 25.0f;
    if (typeHasRecord) {
      type.weaponEffect = std::make_shared<WeaponEffect>();
      type.weaponEffect->normalDamageMin = 40;
      type.weaponEffect->normalDamageMax = 60;
      type.UpgradeRangeDamage(5);
    }
    // The type and the archer's own values are set in the setup call because the archer takes over
    // its type's data by the end of its first frame, which Archer() runs before it returns.
    Player_Archer& archer = Archer(0.0f, [&](Player_Archer& a) {
      a.upgradedCharacterID = &type;
      a.weaponEffect = own;
      a.damageMin = 7;
      a.damageMax = 9;
    });
    EXPECT_EQ(archer.weaponEffect, typeHasRecord ? type.weaponEffect : own);
    // A record's range is raised by the stored upgrade: 40 + 5 = 45 and 60 + 5 = 65. Without a
    // record the archer's own 7 and 9 stay. The critical rate comes from the type either way, 25
    // percent as 0.25.
    EXPECT_EQ(archer.damageMin, typeHasRecord ? 45 : 7);
    EXPECT_EQ(archer.damageMax, typeHasRecord ? 65 : 9);
    EXPECT_FLOAT_EQ(archer.criticalRate, 0.25f);
  }
}

TEST_F(Player_ArcherTest, ArcsThatNeverFallAreShotAlongTheLineOfSightWithOneWarning) {
  // Without gravity an arrow flies straight, so there is no arc to solve and the launch angle has
  // to be the direction from the bow to the aim point.
  rt::Physics2D::SetGravity({0.0f, 0.0f});
  RecordingReceiver& foe = Foe(8.0f);
  Player_Archer& archer = Archer(0.0f, [](Player_Archer& a) { a.shootRate = 0.05f; });
  for (int i = 0; i < 2; ++i) {
    const std::vector<ArrowProjectile*> arrows = NextShot();
    ASSERT_EQ(arrows.size(), 1u);
    const rt::Vector2 sight = foe.transform().position().xy() + archer.aimOffset - archer.firePostion->position().xy();
    EXPECT_NEAR(LaunchAngle(*arrows[0]), BallisticAim::ToAngle(sight), 1e-3f);
  }
  // Two shots were loosed, so a count of one shows that the warning is not repeated with each of
  // them.
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 1);
}

TEST_F(Player_ArcherTest, ReactionsToHitsStunsAndFreezes) {
  Player_Archer& archer = Archer(0.0f);
  Frames(2);
  const auto state = [&] { return archer.anim->currentStateName(); };
  Hit(archer, 10.0f);
  Frames(1);
  EXPECT_EQ(state(), "Hit");
  EXPECT_EQ(archer.currentHealth, archer.health - 10);
  EXPECT_EQ(Heard().CountPlays("enemy_hit"), 1);

  archer.Stun(1.0f);
  Frames(1);
  EXPECT_EQ(state(), "Stun");
  Hit(archer, 10.0f);
  Frames(1);
  EXPECT_EQ(state(), "Stun") << "a stunned archer does not react to hits";
  EXPECT_EQ(Heard().CountPlays("enemy_hit"), 1);
  EXPECT_EQ(archer.currentHealth, archer.health - 20) << "but it still takes the damage";
  // Outlasts the stun of one second, after which the archer has to return to Idle by itself.
  Seconds(1.2f);
  EXPECT_FALSE(archer.isStunning);
  EXPECT_EQ(state(), "Idle");

  archer.Freeze(1.0f, nullptr);
  EXPECT_EQ(archer.enemyEffect, ENEMYEFFECT::FREEZE);
  EXPECT_TRUE(archer.anim->GetBool("isFreezing"));
  Seconds(1.2f);
  EXPECT_EQ(archer.enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(Player_ArcherTest, DiesOnceInOneOfTwoWaysAndIsRemovedAfterItsDeathClip) {
  std::set<std::string> deaths;
  for (int i = 0; i < 8; ++i) {
    Player_Archer& archer = Archer(0.0f);
    Frames(1);
    // The handle lets the body be asked about after the archer has died.
    const rt::Handle<rt::GameObject> body = &archer.gameObject();
    // Sounds add up over the eight rounds, so each round compares with the count from before its
    // own death.
    const int dieSounds = Heard().CountPlays("enemy_death");
    archer.Die();
    archer.Die();
    EXPECT_EQ(Heard().CountPlays("enemy_death"), dieSounds + 1) << "dies once";
    for (rt::BoxCollider2D* box : body->GetComponents<rt::BoxCollider2D>()) EXPECT_FALSE(box->enabled());
    Frames(1);
    deaths.insert(archer.anim->currentStateName());
    // The time is measured by the "Die" clip even when "Die2" plays. With a clip of 1 s the body
    // lies for 3 s: it is looked at just after 2.9 s, when it is still active, and again 0.2 s
    // later, when it is gone.
    const float lies = archer.anim->GetClipLength("Die") + 2.0f;
    Seconds(lies - 0.1f);
    EXPECT_TRUE(body->activeSelf()) << "still lying there";
    Seconds(0.2f);
    EXPECT_FALSE(body->activeSelf());
    rt::Destroy(*body);
  }
  EXPECT_EQ(deaths, (std::set<std::string>{"Die", "Die2"}));

  // Blown up (or made to vanish): gone at once.
  Player_Archer& blown = Archer(0.0f, [](Player_Archer& a) { a.dieBehavior = DIEBEHAVIOR::DESTROY; });
  // No frame runs between this call and the check, so the body has to be put away within Die()
  // itself.
  blown.Die();
  EXPECT_FALSE(blown.gameObject().activeSelf());
  EXPECT_EQ(Warnings(), 0);
}

}  // namespace
