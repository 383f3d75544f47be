// The enemy roster as the level scene makes it: every kind can fight and die as designed,
// its clips call the attack at the named events, and nothing it leaves behind piles up.
#include "content/EnemyTemplates.h"

#include <gtest/gtest.h>

#include <map>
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
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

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
  // Every kind is told apart by ear and by eye: its hit, death and attack are clips of its
  // own, its picture is its own (the shaman's minion too, which is no soldier).
  std::map<const rt::AudioClip*, std::string> heard;
  auto own = [&](const rt::AudioClipRef& clip, const std::string& what) {
    ASSERT_NE(clip, nullptr) << what;
    const auto [at, fresh] = heard.emplace(clip.get(), what);
    EXPECT_TRUE(fresh) << what << " sounds as " << at->second;
  };
  std::map<std::string, std::string> seen;
  auto looks = [&](const rt::GameObject& o, const std::string& kind) {
    const auto* picture = o.GetComponent<rt::SpriteRenderer>();
    ASSERT_TRUE(picture && picture->sprite) << kind;
    const auto [at, fresh] = seen.emplace(picture->sprite->name, kind);
    EXPECT_TRUE(fresh) << kind << " looks as " << at->second;
  };
  rt::GameObject& minion = runtime->Instantiate(*runtime->templates().Find(content::EnemyTemplates::kMinion));
  looks(minion, content::EnemyTemplates::kMinion);
  own(minion.GetComponent<SmartEnemyGrounded>()->soundHit.front(), "minion hit");
  for (const Expected& kind : kinds) {
    rt::GameObject& o = runtime->Instantiate(*runtime->templates().Find(kind.name));
    const auto* enemy = o.GetComponent<SmartEnemyGrounded>();
    ASSERT_NE(enemy, nullptr) << kind.name;
    EXPECT_EQ(enemy->attackType, kind.attack) << kind.name;
    EXPECT_GT(enemy->health, 0) << kind.name;
    EXPECT_TRUE(enemy->useGravity) << kind.name;
    EXPECT_NE(enemy->hitFX, nullptr) << kind.name;
    ASSERT_FALSE(enemy->soundHit.empty() || enemy->soundDie.empty()) << kind.name;
    looks(o, kind.name);
    own(enemy->soundHit.front(), std::string(kind.name) + " hit");
    own(enemy->soundDie.front(), std::string(kind.name) + " death");
    rt::AudioClipRef attack;
    if (const auto* melee = o.GetComponent<EnemyMeleeAttack>(); melee && !melee->soundAttacks.empty())
      attack = melee->soundAttacks.front();
    if (const auto* shooter = o.GetComponent<EnemyRangeAttack>()) attack = shooter->soundShoot;
    if (const auto* thrower = o.GetComponent<EnemyThrowAttack>(); thrower && thrower->_Grenade) {
      // A throw is heard where the axe lands.
      rt::GameObject& axe = runtime->Instantiate(*thrower->_Grenade);
      attack = axe.GetComponent<SimpleProjectile>()->soundHitEnemy;
    }
    own(attack, std::string(kind.name) + " attack");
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

// A status effect reads by its shape above the combatant, not by a tint alone: each effect
// has its own mark, a lightning stun (recorded as a freeze) shows the bolt and not the
// crystal, and nothing shows once the effect is over or the combatant is dead.
TEST_F(EnemyTemplatesTest, EachStatusEffectShowsItsOwnMarkAboveTheCombatant) {
  struct Case {
    const char* what;
    void (*start)(Enemy&);
    const char* mark;  // nullptr: nothing shown
  };
  const Case cases[] = {
      {"none", [](Enemy&) {}, nullptr},
      {"freeze", [](Enemy& e) { e.Freeze(5.0f, nullptr); }, "mark_ice"},
      {"lightning", [](Enemy& e) { e.Lighting(5.0f, nullptr); }, "mark_bolt"},
      {"poison", [](Enemy& e) { e.Poison(1.0f, 5.0f, nullptr); }, "mark_drop"},
      {"burning", [](Enemy& e) { e.Burning(0.0f, nullptr); }, "mark_flame"},
      {"shock", [](Enemy& e) { e.Shoking(0.0f, nullptr); }, "mark_bolt"},
      {"freeze, then dead", [](Enemy& e) { e.Freeze(5.0f, nullptr); e.SetEnemyState(ENEMYSTATE::DEATH); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::GameObject& o = runtime->Instantiate(*runtime->templates().Find("EnemySoldier"));
    Frames(1);
    auto* enemy = o.GetComponent<SmartEnemyGrounded>();
    rt::Transform* markObject = o.transform().Find("EffectMark");
    ASSERT_NE(markObject, nullptr);
    const auto* image = markObject->gameObject().GetComponent<rt::SpriteRenderer>();
    ASSERT_NE(image, nullptr);
    c.start(*enemy);
    Frames(1);
    if (c.mark) {
      ASSERT_NE(image->sprite, nullptr);
      EXPECT_EQ(image->sprite, rt::SpriteLibrary::Get(c.mark));
      EXPECT_EQ(image->color.a, 1.0f);
    } else {
      EXPECT_EQ(image->color.a, 0.0f);
    }
    rt::Destroy(o);
  }
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 0) << "every mark's picture exists";
}
