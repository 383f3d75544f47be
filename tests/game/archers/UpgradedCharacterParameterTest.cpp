/*
 * Checks how an upgradable character type keeps its progress in the save store. A purchase moves a
 * step counter on and adds that step's range damage and critical bonus to stored totals, all under
 * keys that begin with the type's ID. The tests read the results through the type's own methods
 * and also straight from the store, where a default of -9 would give away a key that was not
 * written.
 */
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/level/FreshSaveFixture.h"
#include "platform/core/GameObject.h"

namespace {

class UpgradedCharacterParameterTest : public testing_support::FreshSaveFixture {
 protected:
  // The ID is set before any upgrade method is called, because the store's keys are built from it.
  UpgradedCharacterParameter& Type(const std::string& id, std::vector<UpgradeStep> steps) {
    UpgradedCharacterParameter& type = Object(id).AddComponent<UpgradedCharacterParameter>();
    type.ID = id;
    type.UpgradeSteps = std::move(steps);
    return type;
  }
};

TEST_F(UpgradedCharacterParameterTest, GoesThroughEveryStepToFullyUpgraded) {
  UpgradedCharacterParameter& type = Type("Archer", {{100, 5, 2}, {200, 7, 3}, {300, 10, 5}});
  struct Row {
    int current;
    int rangeDamage;
    float critical;
  };
  // Each row is the state before a purchase. Range damage adds up as 5, 5 + 7 = 12, 12 + 10 = 22,
  // and the critical starts at its default of 10 and goes 12, 15, 20. After the third step the
  // current upgrade reads -1, though the stored counter is 3.
  const Row expected[] = {{0, 0, 10}, {1, 5, 12}, {2, 12, 15}, {-1, 22, 20}, {-1, 22, 20}};
  for (int purchase = 0; purchase < 5; ++purchase) {
    SCOPED_TRACE(purchase);
    EXPECT_EQ(type.CurrentUpgrade(), expected[purchase].current);
    EXPECT_EQ(type.UpgradeRangeDamage(), expected[purchase].rangeDamage);
    EXPECT_FLOAT_EQ(type.UpgradeCriticalDamage(), expected[purchase].critical);
    type.UpgradeCharacter();
  }
  EXPECT_EQ(store.GetInt("ArcherupgradeHealthCurrent", -9), 3) << "the fourth and fifth calls changed nothing";
  EXPECT_EQ(store.GetInt("ArcherUpgradeRangeDamage", -9), 22);
  EXPECT_FLOAT_EQ(store.GetFloat("ArcherUpgradeCriticalDamage", -9.0f), 20.0f);
}

TEST_F(UpgradedCharacterParameterTest, AFreshTypeHasTheDefaultsAndKeysOfItsId) {
  UpgradedCharacterParameter& type = Object("Archer").AddComponent<UpgradedCharacterParameter>();
  EXPECT_EQ(type.ID, "unique ID");
  EXPECT_EQ(type.price, 50);
  EXPECT_FLOAT_EQ(type.criticalDamagePercent, 10.0f);
  EXPECT_EQ(type.numberOfArrow, NumberArrow::Single);
  EXPECT_EQ(type.weaponEffect, nullptr);
  EXPECT_TRUE(type.UpgradeSteps.empty());
  const UpgradeStep step;
  EXPECT_EQ(step.price, 0);
  EXPECT_EQ(step.rangeDamageStep, 0);
  EXPECT_EQ(step.criticalStep, 0);

  type.UpgradeSteps = {{100, 5, 2}};
  type.UpgradeCharacter();
  EXPECT_EQ(store.GetInt("unique IDupgradeHealthCurrent", -9), 1);
  EXPECT_EQ(store.GetInt("unique IDUpgradeRangeDamage", -9), 5);
  EXPECT_FLOAT_EQ(store.GetFloat("unique IDUpgradeCriticalDamage", -9.0f), 12.0f);
}

TEST_F(UpgradedCharacterParameterTest, TheStartingCriticalCountsOnlyUntilAValueIsStored) {
  UpgradedCharacterParameter& type = Type("Crossbow", {{100, 1, 1}});
  type.criticalDamagePercent = 25.0f;
  EXPECT_FLOAT_EQ(type.UpgradeCriticalDamage(), 25.0f);
  type.UpgradeCharacter();
  // Changed after a purchase has stored 25 + 1 = 26, so the new 40 must no longer have any effect.
  type.criticalDamagePercent = 40.0f;
  EXPECT_FLOAT_EQ(type.UpgradeCriticalDamage(), 26.0f);
}

TEST_F(UpgradedCharacterParameterTest, TypesWithOneIdShareTheirValues) {
  UpgradedCharacterParameter& a = Type("Same", {{1, 4, 0}, {1, 4, 0}});
  UpgradedCharacterParameter& b = Type("Same", {{1, 4, 0}, {1, 4, 0}});
  a.UpgradeCharacter();
  EXPECT_EQ(b.CurrentUpgrade(), 1);
  EXPECT_EQ(b.UpgradeRangeDamage(), 4);
}

TEST_F(UpgradedCharacterParameterTest, ACounterOutsideTheStepsReadsFullyUpgradedAndBuysNothing) {
  UpgradedCharacterParameter& type = Type("Archer", {{100, 5, 2}, {200, 7, 3}});
  // With two steps the valid counters are 0 and 1. So 2 is just past the end, 7 far past it and -3
  // below it; all three read as -1, and a purchase leaves the stored number as it was.
  for (int stored : {2, 7, -3}) {
    SCOPED_TRACE(stored);
    type.CurrentUpgrade(stored);
    EXPECT_EQ(type.CurrentUpgrade(), -1);
    type.UpgradeCharacter();
    EXPECT_EQ(type.UpgradeRangeDamage(), 0);
    EXPECT_EQ(store.GetInt("ArcherupgradeHealthCurrent", 0), stored);
  }
  // With no steps at all, even the counter of a new type is already outside them.
  EXPECT_EQ(Type("Empty", {}).CurrentUpgrade(), -1);
}

}  // namespace
