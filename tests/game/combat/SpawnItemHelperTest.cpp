/*
 * Checks how often a spawn helper makes an object, by counting the live "Coin" objects in the
 * runtime after calls to Spawn. Chances of 0 and 1 give certain results without a seed, while the
 * boundary test seeds the generator to force a draw of exactly 1.
 */
#include <cstdint>

#include "game/combat/SpawnItemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

// With this seed the first draw of Random::value() is exactly 1.
constexpr uint32_t kSeedDrawingOne = 16925828u;

class SpawnItemHelperTest : public testing_support::RuntimeFixture {
 protected:
  SpawnItemHelperTest() {
    item = &runtime->templates().Register("Coin", [](rt::GameObject&) {});
    rt::GameObject& enemy = Object("enemy");
    enemy.transform().SetPosition({4.0f, -1.0f, 0.0f});
    helper = &enemy.AddComponent<SpawnItemHelper>();
    helper->Items = {item};
    Frames(1);
  }
  // Counts by name, which works because an instance carries its template's name, and skips objects
  // that are no longer alive.
  int Made() const {
    int n = 0;
    for (const auto& o : runtime->objects())
      if (o->IsAlive() && o->name == "Coin") ++n;
    return n;
  }

  const rt::Template* item = nullptr;
  SpawnItemHelper* helper = nullptr;
};

TEST_F(SpawnItemHelperTest, ChanceDecidesEachCall) {
  helper->chanceSpawn = 0.0f;
  for (int i = 0; i < 50; ++i) helper->Spawn();
  EXPECT_EQ(Made(), 0);

  helper->chanceSpawn = 1.0f;
  for (int i = 0; i < 50; ++i) helper->Spawn();
  EXPECT_EQ(Made(), 50);
  rt::GameObject* made = runtime->FindObject("Coin");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), rt::Vector3(4.0f, -1.0f, 0.0f)) << "at the spawn point, own transform";

  // The chance is still 1 here, so only the empty item list keeps the count at 50.
  helper->Items.clear();
  helper->Spawn();
  EXPECT_EQ(Made(), 50);
}

// A draw of exactly 1 is not below a chance of 1; a certain drop must still drop.
TEST_F(SpawnItemHelperTest, CertainDropHoldsEvenOnADrawOfExactlyOne) {
  rt::Random::InitState(kSeedDrawingOne);
  ASSERT_EQ(rt::Random::value(), 1.0f) << "the premise of this test";
  helper->chanceSpawn = 1.0f;
  // The check of the premise used up the first draw, so the seed is set again to give Spawn that
  // same 1.
  rt::Random::InitState(kSeedDrawingOne);
  helper->Spawn();
  EXPECT_EQ(Made(), 1);

  // Just below certainty the draw decides again: 1 is not below 0.999, so the count stays at 1.
  helper->chanceSpawn = 0.999f;
  rt::Random::InitState(kSeedDrawingOne);
  helper->Spawn();
  EXPECT_EQ(Made(), 1);
}

}  // namespace
