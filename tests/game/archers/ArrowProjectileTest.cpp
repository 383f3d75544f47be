/*
 * Flies arrows frame by frame and checks how each flight ends: in a target, in the ground, below
 * the aim height, in a bullet or by running out of time. A test launches, steps the runtime, then
 * reads the receiver's hits, the sounds heard and the floating texts. Arrows are destroyed during
 * these steps, so a test that outlives its arrow holds a handle and asks Exists() instead of using
 * the reference. Reads of the arrow itself come before the frames that remove it.
 */
#include <set>
#include <string>

#include "game/archers/ArrowFixture.h"
#include "game/archers/SimpleProjectile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace {

using testing_support::ArrowFixture;
using testing_support::RecordingReceiver;

class ArrowProjectileTest : public ArrowFixture {};

TEST_F(ArrowProjectileTest, DamageIsDrawnBelowTheUpperBound) {
  // The set keeps distinct values only. If 10 and 11 are equally likely, 60 draws will practically
  // never miss one of them, while a single 12 would break the final comparison.
  std::set<int> drawn;
  for (int i = 0; i < 60; ++i) {
    ArrowProjectile& arrow = Launch({0.0f, 5.0f}, {0.0f, 0.0f});
    // Init is called again on an arrow already launched, which draws its damage anew. Bounds 10
    // and 12 can give 10 or 11.
    arrow.Init(10, 12, {}, 0.0f, false, nullptr, WEAPON_EFFECT::NONE, -1.0f);
    drawn.insert(arrow.Damage);
    // Equal bounds must give the bound itself, although the upper one is otherwise excluded.
    arrow.Init(10, 10, {}, 0.0f, false, nullptr, WEAPON_EFFECT::NONE, -1.0f);
    EXPECT_EQ(arrow.Damage, 10);
  }
  EXPECT_EQ(drawn, (std::set<int>{10, 11}));
}

TEST_F(ArrowProjectileTest, HitDealsDamageFloatsCriticalTextSticksAndIsReleased) {
  RecordingReceiver& target = Target(3.0f);
  ArrowProjectile& arrow = Launch({0.0f, 1.0f}, {10.0f, 0.0f}, 0.0f, -100.0f, true);
  rt::Handle<rt::GameObject> arrowObject = &arrow.gameObject();
  // The template has no picture, so one is added here to show the swap to the blood sprite on a
  // hit.
  rt::SpriteRenderer& image = arrow.gameObject().AddComponent<rt::SpriteRenderer>();
  arrow.arrowImage = &image;
  arrow.hitImageBlood = std::make_shared<rt::Sprite>();
  while (target.taken.empty() && rt::Time::time() < 2.0f) Frames(1);

  // Must stop the test on failure, because the next line takes element 0.
  ASSERT_EQ(target.taken.size(), 1u);
  const RecordingReceiver::Taken& hit = target.taken[0];
  EXPECT_EQ(hit.damage, 10.0f);
  EXPECT_EQ(hit.effect, effect);
  EXPECT_EQ(hit.forced, WEAPON_EFFECT::POISON);
  // The tip is on the target's face, so the arrow stands one head length before it.
  EXPECT_NEAR(arrow.transform().position().x, 2.5f - kHeadOffset, 1e-3f);
  // The reported point is the arrow's own position, 2.5 - 0.25 = 2.25, not the tip at 2.5.
  EXPECT_NEAR(hit.hitPoint.x, 2.5f - kHeadOffset, 1e-3f);
  EXPECT_EQ(arrow.transform().parent(), &target.transform()) << "stuck in the target";
  EXPECT_EQ(image.sprite, arrow.hitImageBlood);
  EXPECT_EQ(arrow.rig->bodyType(), rt::RigidbodyType2D::Kinematic);
  EXPECT_EQ(Heard().CountPlays("arrow_hit"), 1);
  ASSERT_EQ(texts.All().size(), 1u);
  EXPECT_EQ(texts.All()[0].text, "CRIT!");
  EXPECT_EQ(texts.All()[0].color, (rt::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
  // The target's centre is at (3, 1), so the text appears one unit above it, level with the top of
  // its box.
  EXPECT_EQ(texts.All()[0].worldPoint, rt::Vector2(3.0f, 2.0f)) << "over the target";

  Frames(2);
  EXPECT_FALSE(arrowObject.Exists()) << "released after the hit";
  // The count is taken again after the release, so a second hit by the stuck arrow would show.
  EXPECT_EQ(target.taken.size(), 1u);
}

TEST_F(ArrowProjectileTest, AHitInTheFrameItDropsBelowItsAimHeightDealsDamageAndSoundsTheMiss) {
  // Straight down onto the target's top (y 2) at one unit a frame: the frame before the hit
  // it is at 2.9 or higher, above the aim height; the hit puts it at 2.25, below it.
  RecordingReceiver& target = Target(3.0f);
  // The head leads the flight, 0.25 below the arrow. At 2.9 the tip is at 2.65 and the next unit
  // would take it to 1.65, across the top at 2, so the arrow is stopped with its tip there.
  ArrowProjectile& arrow = Launch({3.0f, 3.9f}, {0.0f, -60.0f}, 0.0f, 2.5f);
  rt::Handle<rt::GameObject> arrowObject = &arrow.gameObject();
  while (!arrow.isHit && rt::Time::time() < 1.0f) {
    // Read before each step, so it covers the positions up to the hit frame but not the one the
    // hit leaves behind.
    EXPECT_GT(arrow.transform().position().y, 2.5f) << "no miss before the hit frame";
    Frames(1);
  }
  ASSERT_TRUE(arrow.isHit);
  EXPECT_LT(arrow.transform().position().y, 2.5f);
  EXPECT_EQ(target.taken.size(), 1u);
  EXPECT_EQ(Heard().CountPlays("arrow_hit"), 1);
  EXPECT_EQ(Heard().CountPlays("arrow_miss"), 1) << "the drop below the aim height sounds too";
  Frames(2);
  EXPECT_FALSE(arrowObject.Exists()) << "gone right after the hit, not left to fall as a miss";
  EXPECT_EQ(target.taken.size(), 1u);
}

TEST_F(ArrowProjectileTest, ArrowInTheGroundStaysThreeSecondsWithoutCriticalText) {
  // Launched as critical on purpose: the empty text list below then shows that the ground gives no
  // critical text, not that none was due.
  ArrowProjectile& arrow = Launch({0.0f, 1.0f}, {2.0f, -6.0f}, 0.0f, -100.0f, true);
  rt::Handle<rt::GameObject> arrowObject = &arrow.gameObject();
  while (!arrow.isHit) Frames(1);
  const float hitAt = rt::Time::time();
  EXPECT_NEAR(arrow.gameObject().FindChild(ArrowProjectile::kHeadName)->transform().position().y, 0.0f, 1e-3f);
  EXPECT_EQ(Heard().CountPlays("arrow_miss"), 1);
  EXPECT_TRUE(texts.All().empty());
  // The two waits bracket the removal: the arrow is still there 2.9 seconds after the hit and gone
  // by about 3.1.
  Seconds(2.9f);
  EXPECT_TRUE(arrowObject.Exists());
  Seconds(0.2f);
  EXPECT_FALSE(arrowObject.Exists());
  EXPECT_GT(rt::Time::time() - hitAt, 3.0f);
}

TEST_F(ArrowProjectileTest, FallingBelowTheAimHeightIsAMissThatFallsOnToTheGround) {
  struct Case {
    float aimHeight;
    float upSpeed;
    const char* why;
  };
  // -1 is an aim height like any other; an arrow loosed from below its aim height is no miss
  // while it rises, only once it falls back below.
  for (const Case c : {Case{2.0f, 2.0f, "aim height 2"}, Case{-1.0f, 2.0f, "aim height -1"},
                       Case{6.5f, 4.0f, "loosed from below the aim height"}}) {
    SCOPED_TRACE(c.why);
    Heard().Clear();
    // Thrown up from high above a pit in the ground, far from anything to hit.
    rt::GameObject& pit = Object("pit floor");
    pit.layer = kGround;
    // The floor's top is at -4 + 0.5 = -3.5, below the lowest aim height of -1, so in each case
    // the arrow is a miss before it lands.
    pit.transform().SetPosition({50.0f, -4.0f, 0.0f});
    pit.AddComponent<rt::BoxCollider2D>().size = {4.0f, 1.0f};
    ArrowProjectile& arrow = Launch({50.0f, 6.0f}, {0.0f, c.upSpeed}, 1.0f, c.aimHeight);
    rt::Handle<rt::GameObject> arrowObject = &arrow.gameObject();
    // With the ground off, the arrow can fall past y 0 into the pit. It is switched on again at
    // the end of each case.
    ground().SetActive(false);
    Frames(3);
    EXPECT_EQ(Heard().CountPlays("arrow_miss"), 0) << "still rising";
    bool rose = false;
    // Runs until the arrow has been at its aim height and is below it again. Loosed at 6 with an
    // aim height of 6.5, it starts below, and without rose the loop would end at once.
    while (!rose || arrow.transform().position().y >= c.aimHeight) {
      rose = rose || arrow.transform().position().y >= c.aimHeight;
      Frames(1);
    }
    // The loop ends on a position only just reached; one more frame lets the arrow react to it.
    Frames(1);
    EXPECT_EQ(Heard().CountPlays("arrow_miss"), 1);
    EXPECT_TRUE(arrow.isHit);
    const float y = arrow.transform().position().y;
    Frames(5);
    EXPECT_LT(arrow.transform().position().y, y) << "keeps falling, not frozen in the air";
    Seconds(2.5f);
    // Must stop the test on failure, since the next line uses the arrow reference, which is dead
    // once the object is gone.
    ASSERT_TRUE(arrowObject.Exists());
    EXPECT_NEAR(arrow.gameObject().FindChild(ArrowProjectile::kHeadName)->transform().position().y, -3.5f, 1e-2f)
        << "stuck in the pit floor";
    // Landing after a miss adds no second sound.
    EXPECT_EQ(Heard().CountPlays("arrow_miss"), 1);
    Seconds(0.6f);
    EXPECT_FALSE(arrowObject.Exists());
    ground().SetActive(true);
    rt::Destroy(pit);
    Frames(1);
  }
}

TEST_F(ArrowProjectileTest, WithoutAHeadLogsOneErrorAndPutsItsOwnPositionOnTheHit) {
  Target(3.0f);
  ArrowProjectile& first = Launch({0.0f, 1.0f}, {10.0f, 0.0f}, 0.0f, -100.0f, false, headlessTemplate);
  // Same start x and speed as the first, so both arrive together and neither is released while the
  // loop still reads it. The single error counted below therefore covers two headless arrows.
  ArrowProjectile& second = Launch({0.0f, 1.5f}, {10.0f, 0.0f}, 0.0f, -100.0f, false, headlessTemplate);
  while (!first.isHit || !second.isHit) Frames(1);
  // With no head to measure from, the arrow itself lies on the face at 2.5, where one with a head
  // stops at 2.25.
  EXPECT_NEAR(first.transform().position().x, 2.5f, 1e-3f);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 1);
}

TEST_F(ArrowProjectileTest, TimesOutAfterItsTimeToLive) {
  // Without gravity, at height 50 and one unit a second, it meets nothing before its time is up.
  ArrowProjectile& arrow = Launch({0.0f, 50.0f}, {1.0f, 0.0f});
  rt::Handle<rt::GameObject> arrowObject = &arrow.gameObject();
  Seconds(2.9f);
  EXPECT_FALSE(arrow.isHit);
  Seconds(0.2f);
  EXPECT_FALSE(arrowObject.Exists());
}

// A bullet put back in the pool took the stuck arrow with it, and its next hand-out showed
// the arrow again.
TEST_F(ArrowProjectileTest, ArrowReachingABulletRemovesBothAndIsNotParentedToIt) {
  rt::GameObject& bulletObject = Object("bullet");
  // On the enemy layer, so that the arrow's line casts find the bullet.
  bulletObject.layer = kEnemy;
  bulletObject.transform().SetPosition({3.0f, 1.0f, 0.0f});
  bulletObject.AddComponent<rt::BoxCollider2D>().size = {0.4f, 0.4f};
  auto& bullet = bulletObject.AddComponent<SimpleProjectile>();
  bullet.isStop = true;
  bullet.soundHitNothing = Clip("bullet_gone");
  ArrowProjectile& arrow = Launch({0.0f, 1.0f}, {10.0f, 0.0f});
  rt::Handle<rt::GameObject> arrowObject = &arrow.gameObject();
  while (!arrow.isHit && rt::Time::time() < 2.0f) Frames(1);
  // The bullet is only switched off, not destroyed, which is why it can be switched on again below
  // to look for an arrow left under it.
  EXPECT_FALSE(bulletObject.activeSelf());
  EXPECT_EQ(arrow.transform().parent(), nullptr);
  EXPECT_EQ(Heard().CountPlays("bullet_gone"), 1);
  Frames(2);
  EXPECT_FALSE(arrowObject.Exists());
  bulletObject.SetActive(true);
  EXPECT_EQ(bulletObject.transform().childCount(), 0);
}

TEST_F(ArrowProjectileTest, FiveHundredShotsLeaveNoObjectsOrListenersBehind) {
  Target(3.0f);
  // Lets the target settle before the counts that the end of the test is compared with.
  Frames(1);
  const size_t objects = runtime->objects().size();
  const size_t listeners = game->listeners.size();
  for (int volley = 0; volley < 10; ++volley) {
    for (int i = 0; i < 50; ++i) {
      // Half into the target, half into the ground, some timing out high above.
      const float y = (i % 3 == 0) ? 1.0f : (i % 3 == 1 ? 0.6f : 60.0f);
      // By i % 3: 0 flies level at y 1 into the target; 1 drops from 0.6 at 3 a second and lands
      // after about 0.2 seconds near x 0.8, well short of the face at 2.5; 2 flies level at 60 and
      // times out.
      const rt::Vector2 v = (i % 3 == 1) ? rt::Vector2{4.0f, -3.0f} : rt::Vector2{10.0f, 0.0f};
      Launch({0.0f, y}, v);
    }
    // Longer than the three seconds an arrow stays in the ground or in the air, so a volley is
    // gone before the next.
    Seconds(3.5f);
  }
  Frames(2);
  EXPECT_EQ(runtime->objects().size(), objects);
  EXPECT_EQ(game->listeners.size(), listeners);
}

}  // namespace
