/*
 * Drives a health bar built from its registered template through scripted value changes, and reads
 * its colour, scale and position after chosen stretches of simulated time. The fixture builds one
 * bar, ties it to a target and runs a frame, so the first test starts with the bar hidden. The
 * second test makes another bar of its own and changes its value before any frame has run.
 */
#include "content/CombatTemplates.h"
#include "game/combat/HealthBarEnemyNew.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

class HealthBarEnemyNewTest : public testing_support::RuntimeFixture {
 protected:
  HealthBarEnemyNewTest() {
    // Templates have to be registered before FindTemplate can look the bar up.
    content::CombatTemplates::Register(runtime->templates());
    target = &Object("combatant");
    target->transform().SetPosition({2.0f, 1.0f, 0.0f});
    bar =
        runtime->Instantiate(*rt::FindTemplate(content::CombatTemplates::kHealthBar)).GetComponent<HealthBarEnemyNew>();
    bar->Init(&target->transform(), {0.0f, 1.5f, 0.0f});
    // Taken before the first frame, because that frame leaves the bar's alpha at 0 and the
    // designed alpha could no longer be read.
    designed = bar->barImage->color;
    Frames(1);
  }
  float Alpha() const { return bar->barImage->color.a; }

  rt::GameObject* target = nullptr;
  HealthBarEnemyNew* bar = nullptr;
  rt::Color designed;
};

TEST_F(HealthBarEnemyNewTest, ShowsOnEveryChangeStaysForShowTimeThenFades) {
  EXPECT_EQ(Alpha(), 0.0f) << "invisible until the first change";
  EXPECT_EQ(bar->transform().position(), rt::Vector3(2.0f, 2.5f, 0.0f)) << "follows the target";

  bar->UpdateValue(0.6f);
  EXPECT_EQ(bar->barImage->color, designed);
  EXPECT_FLOAT_EQ(bar->healthBar->localScale().x, 0.6f);
  Seconds(0.5f);
  bar->UpdateValue(1.2f);
  EXPECT_FLOAT_EQ(bar->healthBar->localScale().x, 1.2f) << "not capped";
  // This is 1.45 s after the first change but only 0.95 s after the second, so full alpha here
  // shows that the second change restarted the wait.
  Seconds(0.95f);
  EXPECT_EQ(Alpha(), designed.a) << "shown for a full showTime after the second change";
  Seconds(0.3f);
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), designed.a) << "fading";
  bar->UpdateValue(0.5f);
  EXPECT_EQ(bar->barImage->color, designed) << "a change during the fade restores it at once";
  Seconds(1.6f);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(bar->barImage->color.r, designed.r);

  target->transform().SetPosition({-1.0f, 0.0f, 0.0f});
  bar->UpdateValue(0.0f);
  EXPECT_FALSE(bar->gameObject().activeSelf()) << "gone at once, without a fade";
}

// A hit in the frame the bar was made used to be undone by the bar's first frame: full
// health, invisible.
TEST_F(HealthBarEnemyNewTest, ValueShownBeforeTheBarsFirstFrameStands) {
  HealthBarEnemyNew* fresh =
      runtime->Instantiate(*rt::FindTemplate(content::CombatTemplates::kHealthBar)).GetComponent<HealthBarEnemyNew>();
  fresh->UpdateValue(0.4f);
  Frames(1);
  EXPECT_FLOAT_EQ(fresh->healthBar->localScale().x, 0.4f);
  EXPECT_EQ(fresh->barImage->color, designed);
  Seconds(1.6f);
  EXPECT_EQ(fresh->barImage->color.a, 0.0f) << "and fades as any shown bar";
}

}  // namespace
