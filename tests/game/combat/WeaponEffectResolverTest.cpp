/*
 * Pins down how a hit's effect is worked out from an optional weapon record and an optional
 * override, and when its chance succeeds. Resolve picks the effect and the numbers that go with
 * it; TakesHold then compares such a chance with a random draw passed in by the caller. Both are
 * called as plain functions with no runtime, so each table row gives an exact result.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/combat/WeaponEffect.h"
#include "game/combat/WeaponEffectResolver.h"

namespace {

using Effect = WEAPON_EFFECT;

TEST(WeaponEffectTest, AFreshRecordHoldsTheDocumentedDefaults) {
  const WeaponEffect record;
  EXPECT_EQ(record.effectType, Effect::NONE);
  EXPECT_EQ(record.normalDamageMin, 30);
  EXPECT_EQ(record.normalDamageMax, 50);
  EXPECT_FLOAT_EQ(record.poisonChance, 0.1f);
  EXPECT_FLOAT_EQ(record.poisonTime, 5.0f);
  EXPECT_FLOAT_EQ(record.poisonDamagePerSec, 80.0f);
  EXPECT_FLOAT_EQ(record.freezeChance, 0.1f);
  EXPECT_FLOAT_EQ(record.freezeTime, 5.0f);
}

TEST(WeaponEffectResolverTest, ResolutionTable) {
  // These values differ from the defaults tested above, so a result that took a default instead of
  // the record's value would fail.
  WeaponEffect record;
  record.poisonChance = 0.25f;
  record.poisonTime = 4.0f;
  record.poisonDamagePerSec = 60.0f;
  record.freezeChance = 0.75f;
  record.freezeTime = 3.0f;

  struct Case {
    std::optional<Effect> recordEffect;  // none: the hit carries no record
    Effect forceEffect;
    Effect effect;
    float chance;
    float time;
    // Set for poison only: a freeze row expects 0 although the record holds 60. Lighting takes
    // nothing from the record and expects chance 1 with time 0.
    float damagePerSec;
  };
  const Case cases[] = {
      {std::nullopt, Effect::FREEZE, Effect::NONE, 0, 0, 0},  // an override without a record is ignored
      {std::nullopt, Effect::NONE, Effect::NONE, 0, 0, 0},
      {Effect::NONE, Effect::NONE, Effect::NONE, 0, 0, 0},
      {Effect::POISON, Effect::NONE, Effect::POISON, 0.25f, 4, 60},
      {Effect::FREEZE, Effect::NONE, Effect::FREEZE, 0.75f, 3, 0},
      {Effect::LIGHTING, Effect::NONE, Effect::LIGHTING, 1, 0, 0},
      // The override wins, and its chance, time and damage come from the record.
      {Effect::FREEZE, Effect::POISON, Effect::POISON, 0.25f, 4, 60},
      {Effect::NONE, Effect::FREEZE, Effect::FREEZE, 0.75f, 3, 0},
      {Effect::POISON, Effect::LIGHTING, Effect::LIGHTING, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "record " << (c.recordEffect ? static_cast<int>(*c.recordEffect) : -1)
                                    << ", force " << static_cast<int>(c.forceEffect));
    // The one record is reused, so only its effect type changes between rows. Rows without a
    // record pass null and leave it as it was.
    if (c.recordEffect) record.effectType = *c.recordEffect;
    const auto result = WeaponEffectResolver::Resolve(c.recordEffect ? &record : nullptr, c.forceEffect);
    EXPECT_EQ(result.effect, c.effect);
    EXPECT_FLOAT_EQ(result.chance, c.chance);
    EXPECT_FLOAT_EQ(result.time, c.time);
    EXPECT_FLOAT_EQ(result.damagePerSec, c.damagePerSec);
  }
}

TEST(WeaponEffectResolverTest, AChanceTakesHoldWhenTheDrawIsAtMostIt) {
  struct Case {
    float chance;
    float draw;
    bool holds;
  };
  // Equality counts as success, so a chance of 0 still holds on a draw of exactly 0 but fails at
  // 0.000001.
  for (const Case& c : {Case{1, 1, true}, Case{1, 0, true}, Case{0, 0, true}, Case{0, 1e-6f, false},
                        Case{0.1f, 0.1f, true}, Case{0.1f, 0.1001f, false}}) {
    EXPECT_EQ(WeaponEffectResolver::TakesHold(c.chance, c.draw), c.holds) << c.chance << " against " << c.draw;
  }
}

}  // namespace
