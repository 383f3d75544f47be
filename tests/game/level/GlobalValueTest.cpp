/*
 * Checks that saved properties of GlobalValue go straight to the fixture's store under a fixed key
 * and read as a default when that key is absent. A table of accessors drives the integer checks,
 * while the float wall extra, the inverted new-game flag and the stars per level have their own.
 * Values are written on one side and read on the other, so a misspelt key or a cached value would
 * fail.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/level/FreshSaveFixture.h"
#include "game/level/GlobalValue.h"

namespace {

using GlobalValueTest = testing_support::FreshSaveFixture;

// One row per saved integer: its exact key, the value an absent key reads as, and the
// property's read and write.
struct IntProperty {
  const char* key;
  int absent;
  std::function<int()> read;
  std::function<void(int)> write;
};

// The getter and setter of a property share one name, so each lambda picks the overload by its
// argument count. The stars row fixes level 12, which makes its key "LevelStars12".
std::vector<IntProperty> IntProperties() {
  return {
      {"Coins", 200, [] { return GlobalValue::SavedCoins(); }, [](int v) { GlobalValue::SavedCoins(v); }},
      {"LevelReached", 0, [] { return GlobalValue::LevelPass(); }, [](int v) { GlobalValue::LevelPass(v); }},
      {"ItemDoubleArrow", 3, [] { return GlobalValue::ItemDoubleArrow(); },
       [](int v) { GlobalValue::ItemDoubleArrow(v); }},
      {"ItemPoison", 3, [] { return GlobalValue::ItemPoison(); }, [](int v) { GlobalValue::ItemPoison(v); }},
      {"ItemFreeze", 3, [] { return GlobalValue::ItemFreeze(); }, [](int v) { GlobalValue::ItemFreeze(v); }},
      {"UpgradeStrongWall", 0, [] { return GlobalValue::UpgradeStrongWall(); },
       [](int v) { GlobalValue::UpgradeStrongWall(v); }},
      {"LevelStars12", 0, [] { return GlobalValue::LevelStar(12); }, [](int v) { GlobalValue::LevelStar(12, v); }},
  };
}

TEST_F(GlobalValueTest, EverySavedValueUsesItsKeyReadsThroughAndFallsBackToItsDefaultAfterEraseAll) {
  for (const IntProperty& p : IntProperties()) {
    SCOPED_TRACE(p.key);
    EXPECT_EQ(p.read(), p.absent) << "fresh store";
    p.write(41);
    // The fallback of -1 cannot be mistaken for the written 41, so a value saved under another key
    // shows up here.
    EXPECT_EQ(store.GetInt(p.key, -1), 41) << "written under its exact key";
    store.SetInt(p.key, 42);
    EXPECT_EQ(p.read(), 42) << "a read goes to the store, nothing is cached";
  }
  EXPECT_FLOAT_EQ(GlobalValue::StrongWallExtra(), 0.0f);
  GlobalValue::StrongWallExtra(12.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("StrongWallExtra", -1.0f), 12.5f);

  store.DeleteAll();
  for (const IntProperty& p : IntProperties()) EXPECT_EQ(p.read(), p.absent) << p.key << " after erase-all";
  EXPECT_FLOAT_EQ(GlobalValue::StrongWallExtra(), 0.0f);
}

TEST_F(GlobalValueTest, IsNewGameIsStoredInverted) {
  EXPECT_TRUE(GlobalValue::isNewGame());
  GlobalValue::isNewGame(false);
  // The store holds 1 once the game is no longer new, so both an absent key and a stored 0 read as
  // a new game.
  EXPECT_EQ(store.GetInt("isNewGame", -1), 1);
  EXPECT_FALSE(GlobalValue::isNewGame());
  GlobalValue::isNewGame(true);
  EXPECT_EQ(store.GetInt("isNewGame", -1), 0);
  // Leaves a 1 in the store, so the true after the erase can only come from the missing key.
  GlobalValue::isNewGame(false);
  store.DeleteAll();
  EXPECT_TRUE(GlobalValue::isNewGame());
}

TEST_F(GlobalValueTest, LevelStarsAreKeptPerLevelAndReplacedByTheLatestWrite) {
  GlobalValue::LevelStar(1, 3);
  GlobalValue::LevelStar(11, 2);
  GlobalValue::LevelStar(7, 2);
  GlobalValue::LevelStar(7, 1);
  EXPECT_EQ(GlobalValue::LevelStar(1), 3);
  EXPECT_EQ(GlobalValue::LevelStar(11), 2);
  EXPECT_EQ(GlobalValue::LevelStar(7), 1) << "replaced, not the best";
  EXPECT_EQ(store.GetInt("LevelStars1", -1), 3);
  EXPECT_EQ(store.GetInt("LevelStars11", -1), 2);
  // The level number goes into the key without padding.
  EXPECT_FALSE(store.HasKey("LevelStars01"));
}

}  // namespace
