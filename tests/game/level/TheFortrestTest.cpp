/*
 * Checks the fortress from its saved upgrades to its fall. On start it picks a base health by the
 * number of wall upgrades and adds the bought share; each hit then lowers the health, floats a
 * number, updates the HUD, picks the picture for the damage and either starts a shake or ends the
 * game. Upgrades have to be saved, and a menu or manager created, before the fortress or the hit
 * that needs them. Odd blows, such as a huge number or one that is no number at all, are covered
 * as well, and so is the fortress the content code builds.
 */
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Economy.h"
#include "content/FortressBuilder.h"
#include "game/combat/ShownTexts.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/TheFortrest.h"
#include "game/ui/level/MenuManager.h"
#include "game/ui/level/UI_UI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Text.h"

namespace {

// The index in the name identifies each picture, so tests can compare names instead of pointers.
std::vector<rt::SpriteRef> Pictures(int count) {
  std::vector<rt::SpriteRef> out;
  for (int i = 0; i < count; ++i) {
    rt::Sprite s;
    s.name = "picture " + std::to_string(i);
    out.push_back(std::make_shared<const rt::Sprite>(s));
  }
  return out;
}

class TheFortrestTest : public testing_support::FreshSaveFixture {
 protected:
  TheFortrestTest() : texts(*runtime) { Frames(1); }

  /// A fortress with levels of these base healths, each with `pictures` pictures, that has
  /// had its first frame.
  TheFortrest& Fortress(std::vector<float> levels = {1000.0f, 1500.0f, 2000.0f}, int pictures = 4,
                        rt::Vector3 at = {-6.0f, -1.0f, 0.0f}) {
    // The levels and the renderer are assigned between Begin and End, so the component is complete
    // before the frame that sets up its health.
    runtime->BeginConstruction();
    rt::GameObject& o = Object("Fortress");
    o.transform().SetPosition(at);
    auto& picture = o.AddComponent<rt::SpriteRenderer>();
    auto& f = o.AddComponent<TheFortrest>();
    for (float health : levels) f.fortrestLevels.push_back({health, Pictures(pictures)});
    f.fortrestSprite = &picture;
    runtime->EndConstruction();
    Frames(1);
    return f;
  }
  static void Hit(TheFortrest& f, float damage) {
    // Only the damage varies in these tests; the remaining arguments are neutral.
    f.TakeDamage(damage, {}, {}, nullptr, BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
  }
  static std::string Shown(const TheFortrest& f) { return f.fortrestSprite->sprite->name; }

  testing_support::ShownTexts texts;
};

TEST_F(TheFortrestTest, HealthComesFromTheSavedWallUpgrades) {
  struct Case {
    int upgrades;
    float extra;
    float maxHealth;
    float extraHealth;
  };
  // Worked for row two: two upgrades pick the third level, 2000, and an extra of 0.2 adds 400,
  // giving 2400. Row three is 1500 plus half of it, 2250.
  const Case cases[] = {
      {0, 0.0f, 1000.0f, 0.0f},
      {2, 0.2f, 2400.0f, 400.0f},
      {1, 0.5f, 2250.0f, 750.0f},
      {7, 0.0f, 2000.0f, 0.0f},  // beyond the levels: the last one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("upgrades " + std::to_string(c.upgrades) + ", extra " + std::to_string(c.extra));
    // Saved before the fortress is made, because it takes its health from the save when it starts.
    // Each row therefore needs a new one.
    GlobalValue::UpgradeStrongWall(c.upgrades);
    GlobalValue::StrongWallExtra(c.extra);
    TheFortrest& f = Fortress();
    EXPECT_FLOAT_EQ(f.maxHealth, c.maxHealth);
    EXPECT_FLOAT_EQ(f.extraHealth, c.extraHealth);
    EXPECT_FLOAT_EQ(f.currentHealth, c.maxHealth);
    EXPECT_EQ(Shown(f), "picture 0");
  }
}

TEST_F(TheFortrestTest, HitLowersHealthByTheFloatFloatsItsWholePartAndUpdatesTheHud) {
  // The menu and its HUD are built before the fortress, so its first frame already has a bar to
  // fill.
  runtime->BeginConstruction();
  rt::GameObject& menu = Object("Menu");
  menu.AddComponent<MenuManager>();
  rt::GameObject& hud = runtime->CreateObject("HUD", &menu.transform());
  UI_UI& ui = hud.AddComponent<UI_UI>();
  ui.health = &hud.AddComponent<rt::Text>();
  runtime->EndConstruction();

  TheFortrest& f = Fortress();
  EXPECT_EQ(ui.health->text, "1000/1000") << "the full bar before play";
  Hit(f, 12.7f);
  // The health is 987.3 and the bar shows its whole part, while healthValue and currentHealth keep
  // the fraction. Likewise the floated 12.7 reads "12".
  EXPECT_EQ(ui.health->text, "987/1000");
  EXPECT_FLOAT_EQ(ui.healthValue, (1000.0f - 12.7f) / 1000.0f);
  EXPECT_FLOAT_EQ(f.currentHealth, 1000.0f - 12.7f);
  const auto shown = texts.All();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "12");
  EXPECT_EQ(shown[0].color, rt::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
  EXPECT_EQ(shown[0].worldPoint, rt::Vector2(-6.0f, 1.0f)) << "two units above the fortress";
}

TEST_F(TheFortrestTest, PictureBands) {
  struct Case {
    int pictures;
    float healthLeft;  // of 300
    const char* shown;
  };
  // With four pictures, three share the standing wall in bands of 100 and the last is the ruin. A
  // limit belongs to the better band: 200 still shows picture 0 and 199 shows picture 1. Even 0.5
  // is not yet a ruin. With two pictures the first serves for all health above 0.
  const Case cases[] = {
      {4, 299.0f, "picture 0"}, {4, 200.0f, "picture 0"}, {4, 199.0f, "picture 1"}, {4, 100.0f, "picture 1"},
      {4, 99.0f, "picture 2"},  {4, 0.5f, "picture 2"},   {4, 0.0f, "picture 3"},   {4, -3.0f, "picture 3"},
      {2, 299.0f, "picture 0"}, {2, 1.0f, "picture 0"},   {2, 0.0f, "picture 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pictures) + " pictures, " + std::to_string(c.healthLeft) + " left");
    TheFortrest& f = Fortress({300.0f}, c.pictures);
    // The damage that leaves the wanted health: 300 - 99 = 201, and 303 for the row ending at -3.
    Hit(f, 300.0f - c.healthLeft);
    EXPECT_EQ(Shown(f), c.shown);
  }
}

TEST_F(TheFortrestTest, FatalHitCallsGameOverShowsTheRuinAndDoesNotShake) {
  GameManager& manager = Object("GameManager").AddComponent<GameManager>();
  // Put into Playing directly, without StartGame, so the later GameOver is a real change of state.
  manager.State = GameManager::GameState::Playing;
  TheFortrest& f = Fortress({300.0f});
  f.shakeX = f.shakeY = true;
  Hit(f, 295.0f);
  // Lets the first hit's shake run out, so the checks on shaking and position below concern the
  // fatal hit alone.
  Seconds(0.5f);
  Hit(f, 8.0f);
  // 300 - 295 - 8: the health is not held at zero.
  EXPECT_FLOAT_EQ(f.currentHealth, -3.0f);
  EXPECT_EQ(manager.State, GameManager::GameState::GameOver);
  EXPECT_EQ(Shown(f), "picture 3");
  EXPECT_FALSE(f.ShakeCoDo.IsRunning());
  Frames(3);
  EXPECT_EQ(f.transform().position(), rt::Vector3(-6.0f, -1.0f, 0.0f));
}

// The floated number of a blow past int's range is the most an int holds, not what a plain
// cast of the float happens to give.
TEST_F(TheFortrestTest, ABlowPastIntsRangeFloatsTheLargestIntAndRuins) {
  GameManager& manager = Object("GameManager").AddComponent<GameManager>();
  manager.State = GameManager::GameState::Playing;
  TheFortrest& f = Fortress({300.0f});
  // Far above 2147483647. Converting such a float to int directly is undefined in C++, so the
  // value has to be limited before the conversion.
  Hit(f, 1.0e20f);
  ASSERT_FALSE(texts.All().empty());
  EXPECT_EQ(texts.All().back().text, "2147483647");
  EXPECT_EQ(manager.State, GameManager::GameState::GameOver);
}

// A blow that is not a number leaves the health a number, so a later blow still ruins the wall.
TEST_F(TheFortrestTest, ABlowThatIsNotANumberLeavesTheHealthANumber) {
  GameManager& manager = Object("GameManager").AddComponent<GameManager>();
  manager.State = GameManager::GameState::Playing;
  TheFortrest& f = Fortress({300.0f});
  // Subtracting NaN would make the health NaN. Every ordering comparison with NaN is false, so a
  // test for health at or below zero could never succeed again.
  Hit(f, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(f.currentHealth, 300.0f);
  // Exactly the full health, which shows that nothing was lost to the blow before and that
  // reaching 0 is enough for the fall.
  Hit(f, 300.0f);
  EXPECT_EQ(manager.State, GameManager::GameState::GameOver);
}

TEST_F(TheFortrestTest, ASecondHitRestartsTheShakeForItsFullTime) {
  // A z of 5 makes it visible that the shake writes z as 0 when it ends.
  TheFortrest& f = Fortress({1000.0f}, 4, {-6.0f, -1.0f, 5.0f});
  f.shakeX = true;
  Hit(f, 1.0f);
  // A copy of the handle, as the second hit puts a new routine into ShakeCoDo.
  const rt::RoutineHandle first = f.ShakeCoDo;
  Seconds(0.1f);
  Hit(f, 1.0f);
  EXPECT_FALSE(first.IsRunning());
  Seconds(0.25f);
  EXPECT_TRUE(f.ShakeCoDo.IsRunning()) << "0.35 s after the first hit, 0.25 s after the second";
  EXPECT_EQ(f.transform().position().y, -1.0f) << "only x shakes";
  // Now 0.35 s after the second hit. Still running at 0.25 s and ended here, the shake lasts
  // somewhere between the two.
  Seconds(0.1f);
  EXPECT_FALSE(f.ShakeCoDo.IsRunning());
  EXPECT_EQ(f.transform().position(), rt::Vector3(-6.0f, -1.0f, 0.0f)) << "back at rest, z written as 0";

  // Paused by time scale, a shake holds still and does not end.
  Hit(f, 1.0f);
  Frames(2);
  // Taken in the middle of a shake, so the comparison shows the wall frozen where it was and not
  // returned to rest.
  const rt::Vector3 held = f.transform().position();
  rt::Time::SetTimeScale(0.0f);
  // Much longer than a shake, so one that counted unscaled time would have ended.
  Seconds(1.0f);
  EXPECT_TRUE(f.ShakeCoDo.IsRunning());
  EXPECT_EQ(f.transform().position(), held);
  rt::Time::SetTimeScale(1.0f);
  Seconds(0.4f);
  EXPECT_FALSE(f.ShakeCoDo.IsRunning());

  // Without an axis a hit moves nothing but still writes the rest position.
  TheFortrest& still = Fortress({1000.0f}, 4, {2.0f, 3.0f, 4.0f});
  Hit(still, 1.0f);
  Frames(1);
  EXPECT_EQ(still.transform().position(), rt::Vector3(2.0f, 3.0f, 0.0f));
}

TEST_F(TheFortrestTest, BuiltFortressStandsWhereItWasPutWithItsPictures) {
  // Saved before the build, as the fortress reads the upgrade when it starts.
  GlobalValue::UpgradeStrongWall(1);
  content::BuildFortress(*runtime, {-5.0f, -1.5f, 0.0f});
  Frames(1);
  rt::GameObject* built = runtime->FindObject("Fortress");
  ASSERT_NE(built, nullptr);
  TheFortrest& f = *built->GetComponent<TheFortrest>();
  // The wall levels are the economy's: one upgrade bought picks the second.
  const float second = content::Economy::Current().wallLevels.at(1);
  EXPECT_FLOAT_EQ(f.maxHealth, second);
  EXPECT_EQ(Shown(f), "fortress_1_0") << "the second wall level's own pictures";
  EXPECT_NE(built->GetComponent<rt::BoxCollider2D>(), nullptr);
  // Leaves 1 health, the lowest band of a standing wall, hence picture 2 and not the ruin, 3.
  Hit(f, second - 1.0f);
  EXPECT_EQ(Shown(f), "fortress_1_2");
  // Each wall level looks its own, in every damage band.
  std::set<std::string> looks;
  for (const FortrestLevel& level : f.fortrestLevels)
    for (const rt::SpriteRef& picture : level.stateFortrestSprites) {
      ASSERT_NE(picture, nullptr);
      looks.insert(picture->name);
    }
  // A set keeps each name once, so the size matches only if every level has four pictures and no
  // name is shared between bands or levels.
  EXPECT_EQ(looks.size(), f.fortrestLevels.size() * 4);
  Seconds(0.5f);
  EXPECT_EQ(built->transform().position(), rt::Vector3(-5.0f, -1.5f, 0.0f)) << "the shake ends at the built place";
}

}  // namespace
