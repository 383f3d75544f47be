// The enemy roster as the level scene makes it: every kind can fight and die as designed,
// its clips call the attack at the named events, and nothing it leaves behind piles up.
#include "content/EnemyTemplates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/GameContent.h"
#include "content/PlayingScene.h"
#include "game/archers/SimpleProjectile.h"
#include "game/combat/EnemyCallMinion.h"
#include "game/combat/EnemyMeleeAttack.h"
#include "game/combat/EnemyRangeAttack.h"
#include "game/combat/EnemyThrowAttack.h"
#include "game/combat/GiveCoinWhenDie.h"
#include "game/combat/GiveExpWhenDie.h"
#include "game/combat/SmartEnemyGrounded.h"
#include "game/fx/ReleaseOnDisable.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/SpawnSystemHelper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"

namespace {

class EnemyTemplatesTest : public testing_support::FreshSaveFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(content::GameContent::Register(*runtime));
    content::GameContent::Start(*runtime, 1);
    Frames(1);
  }

  // The events of every clip of an object's animator.
  static std::set<std::string> Events(const rt::GameObject& o) {
    std::set<std::string> names;
    for (const rt::AnimationClip& clip : o.GetComponent<rt::Animator>()->clips())
      for (const rt::AnimationEvent& event : clip.events) names.insert(event.operation);
    return names;
  }
};

TEST_F(EnemyTemplatesTest, EveryKindHasItsAttackItsEventsItsRewardsAndItsEffects) {
  struct Expected {
    const char* name;
    ATTACKTYPE attack;
    std::set<std::string> events;
  };
  const Expected kinds[] = {
      {"EnemySoldier", ATTACKTYPE::MELEE, {"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}},
      {"EnemyGiant", ATTACKTYPE::MELEE, {"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}},
      {"EnemyAxeThrower", ATTACKTYPE::THROW, {"AnimThrow"}},
      {"EnemyArcher", ATTACKTYPE::RANGE, {"AnimShoot"}},
      {"EnemyShaman", ATTACKTYPE::MELEE, {"AnimMeleeAttackStart", "AnimMeleeAttackEnd", "CallMinion", "AnimCallMinion"}},
      {"EnemyBurrower", ATTACKTYPE::MELEE, {"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}},
      {"EnemyBomber", ATTACKTYPE::MELEE, {"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}},
  };
  ASSERT_EQ(std::size(kinds), content::EnemyTemplates::kEnemies.size());
  for (const Expected& kind : kinds) {
    rt::GameObject& o = runtime->Instantiate(*runtime->templates().Find(kind.name));
    const auto* enemy = o.GetComponent<SmartEnemyGrounded>();
    ASSERT_NE(enemy, nullptr) << kind.name;
    EXPECT_EQ(enemy->attackType, kind.attack) << kind.name;
    EXPECT_GT(enemy->health, 0) << kind.name;
    EXPECT_TRUE(enemy->useGravity) << kind.name;
    EXPECT_NE(enemy->hitFX, nullptr) << kind.name;
    EXPECT_FALSE(enemy->soundHit.empty() || enemy->soundDie.empty()) << kind.name;
    EXPECT_NE(o.GetComponent<GiveCoinWhenDie>(), nullptr) << kind.name;
    EXPECT_NE(o.GetComponent<GiveExpWhenDie>(), nullptr) << kind.name;
    EXPECT_EQ(Events(o), kind.events) << kind.name;
    EXPECT_GT(o.GetComponent<rt::Animator>()->GetClipLength("Die"), 0.0f) << kind.name << ": its body lies that long";
  }
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error) + rt::Log::Count(rt::LogLevel::Warning), 0);
}

TEST_F(EnemyTemplatesTest, BulletsArePooledBeforeTheFirstFrameAndThrownAxesGoWhenTheyEnd) {
  const rt::Template* bullet = runtime->templates().Find(content::EnemyTemplates::kBullet);
  ASSERT_TRUE(SpawnSystemHelper::instance);
  EXPECT_EQ(SpawnSystemHelper::instance->instantiatedObjects[bullet->GetInstanceID()].size(),
            static_cast<size_t>(content::EnemyTemplates::kBulletPoolSize));

  rt::GameObject& axe = runtime->Instantiate(*runtime->templates().Find(content::EnemyTemplates::kAxe));
  ASSERT_NE(axe.GetComponent<ReleaseOnDisable>(), nullptr);
  rt::Handle<rt::GameObject> thrown(&axe);
  Frames(1);
  axe.SetActive(false);
  Frames(1);
  EXPECT_FALSE(thrown) << "a landed axe is released, not left deactivated";

  // Held back before its first frame (as the spawner holds a new enemy), an object stays.
  rt::GameObject& soldier = runtime->Instantiate(*runtime->templates().Find("EnemySoldier"));
  rt::Handle<rt::GameObject> held(&soldier);
  soldier.SetActive(false);
  Frames(1);
  EXPECT_TRUE(held);
}

}  // namespace
