/*
 * Checks the table that maps layer numbers to names and back, and the masks built from it. The
 * table is process-wide, so the fixture resets it after each test, which keeps layers defined in
 * one test out of the next.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"

namespace {

class LayersTest : public testing::Test {
 protected:
  ~LayersTest() override { rt::Layers::Reset(); }
};

TEST_F(LayersTest, BuiltInTableAndTheDefaultQueryMask) {
  const char* names[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", ""};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(rt::Layers::LayerToName(i), names[i]) << "layer " << i;
    // Unnamed slots are skipped: an empty name looks up as -1, not as its slot.
    if (*names[i]) {
      EXPECT_EQ(rt::Layers::NameToLayer(names[i]), i);
    }
  }
  EXPECT_EQ(rt::Layers::NameToLayer(""), -1);
  EXPECT_EQ(rt::Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(rt::Layers::LayerToName(32), "");

  rt::LayerMask queries = rt::Layers::DefaultQueryLayers();
  EXPECT_FALSE(queries.Contains(rt::Layers::NameToLayer("Ignore Raycast")));
  for (int i : {0, 1, 3, 4, 5, 8, 31}) EXPECT_TRUE(queries.Contains(i)) << "layer " << i;
  EXPECT_FALSE(queries.Contains(32));
  EXPECT_FALSE(queries.Contains(-1));
}

TEST_F(LayersTest, GameLayersAreNamedAndMasked) {
  rt::Layers::Define(8, "Enemy");
  // Past the last layer, 31, so the definition is ignored.
  rt::Layers::Define(40, "Nowhere");
  EXPECT_EQ(rt::Layers::NameToLayer("Enemy"), 8);
  EXPECT_EQ(rt::Layers::NameToLayer("Nowhere"), -1);
  // The unknown name adds no bit: 1 + 256 = 257.
  EXPECT_EQ(rt::Layers::GetMask({"Default", "Enemy", "Unknown"}).value, (1u << 0) | (1u << 8));
  EXPECT_EQ(rt::LayerMask::Of(8), rt::LayerMask{1u << 8});
  EXPECT_EQ(rt::LayerMask::Of(32).value, 0u);
  EXPECT_EQ(rt::LayerMask::Of(-1).value, 0u);
  rt::Layers::Reset();
  EXPECT_EQ(rt::Layers::NameToLayer("Enemy"), -1);
  EXPECT_EQ(rt::Layers::NameToLayer("UI"), 5);
}

}  // namespace
