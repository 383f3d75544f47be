#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/CombatTemplates.h"
#include "game/audio/SoundManager.h"
#include "game/combat/Enemy.h"
#include "game/combat/ShownTexts.h"
#include "game/level/FreshSaveFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/GameObject.h"

namespace testing_support {

/// A combatant that counts its knock-backs, the one reaction of a hit the base leaves to
/// subclasses.
class TestCombatant : public Enemy {
 public:
  void KnockBack(rt::Vector2 /*force*/, float /*stunningTime*/) override { ++knockBacks; }
  int knockBacks = 0;
};

/// A level-like scene for combatants: a save store, a sound manager whose plays are recorded,
/// floating texts that can be read back, the pool, and the built-in "HealthBar" template.
class CombatantFixture : public FreshSaveFixture {
 protected:
  explicit CombatantFixture(bool withHealthBar = true) : texts(*runtime) {
    if (withHealthBar) content::CombatTemplates::Register(runtime->templates());
    Object("SoundManager").AddComponent<SoundManager>();
    Frames(1);
  }

  /// A combatant configured by `setup` (before its first frame) that has had its first frame.
  TestCombatant& Combatant(const std::function<void(TestCombatant&)>& setup = {}) {
    rt::GameObject& o = Object("combatant " + std::to_string(++made_));
    o.transform().SetPosition({3.0f, 1.0f, 0.0f});
    auto& c = o.AddComponent<TestCombatant>();
    c.soundHit = {Clip("hit")};
    c.soundDie = {Clip("die")};
    c.soundDieBlow = {Clip("blow")};
    c.hitBehavior = HITBEHAVIOR::CANKNOCKBACK;
    if (setup) setup(c);
    Frames(1);
    return c;
  }

  static rt::AudioClipRef Clip(const std::string& name) { return std::make_shared<rt::AudioClip>(name, 0.5f); }
  rt::SilentAudioBackend& Heard() { return *runtime->System<rt::AudioSystem>().silent(); }
  static void Hit(Enemy& c, float damage, std::shared_ptr<const WeaponEffect> record = nullptr,
                  WEAPON_EFFECT forceEffect = WEAPON_EFFECT::NONE, rt::Vector2 at = {3.0f, 1.5f}) {
    c.TakeDamage(damage, {0.0f, 0.0f}, at, nullptr, BODYPART::NONE, std::move(record), forceEffect);
  }

  ShownTexts texts;

 private:
  int made_ = 0;
};

}  // namespace testing_support
