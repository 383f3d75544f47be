/*
 * Checks how the economy data file is read and what the archer types in it turn into. Small JSON
 * documents are put together as text from helpers whose defaults are valid, so a case replaces
 * just the part it wants to break, and the parser's whole error message is compared. The shipped
 * file is loaded as well, to pin its main counts and to dress an archer for each of its types,
 * checking picture, sound and arrows. Parsing needs no runtime; dressing does, since it works on a
 * live game object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "content/ArcherTemplates.h"
#include "content/ArcherTypes.h"
#include "content/EconomyFile.h"
#include "content/SoundRecipes.h"
#include "game/archers/Player_Archer.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using content::EconomyFile;

// A single archer object without list brackets, so a case can join two of them with a comma. Its
// numbers are the ones the field checks below expect, so changing one here means changing them
// there.
const char* const kArcher =
    R"({"ID": "A", "name": "ARCHER", "price": 50, "criticalDamagePercent": 10, "double": false, "effect": "NONE",
        "damageMin": 30, "damageMax": 50, "steps": [{"price": 100, "rangeDamageStep": 5, "criticalStep": 2}]})";

// One archer type with this critical chance and these steps.
std::string Archer(int critical, const std::string& steps) {
  // Unlike the constant above, this returns the whole list, brackets included, ready to be passed
  // as the archers argument. The steps come in as bare objects separated by commas, because the
  // list around them is written here.
  return R"([{"ID": "A", "name": "A", "price": 50, "criticalDamagePercent": )" + std::to_string(critical) +
         R"(, "double": false, "effect": "NONE", "damageMin": 30, "damageMax": 50, "steps": [)" + steps + "]}]";
}

// Every part defaults to a valid value. The arguments are positional, so a case about archers must
// also pass wall levels and packs; it gives "[1000]" and "[]", which are valid and keep the archer
// the only fault.
std::string File(const std::string& wallLevels = "[1000, 1200]", const std::string& packs =
                     R"([{"item": "Freeze", "name": "FREEZE", "price": 150, "amount": 2}])",
                 const std::string& archers = std::string("[") + kArcher + "]") {
  return R"({"wallPrice": 300, "wallExtraPerUpgrade": 0.05, "wallLevels": )" + wallLevels + R"(, "packs": )" + packs +
         R"(, "archers": )" + archers + "}";
}

TEST(EconomyFileTest, TheShippedEconomyReadsWhole) {
  const EconomyFile file = EconomyFile::LoadAsset();
  // Stops the test here on a failed load, so the checks below never judge an economy that was not
  // read.
  ASSERT_TRUE(file.ok()) << file.error();
  const content::Economy& economy = file.economy();
  // These counts pin the shipped data itself, so adding a pack, an archer type or a wall level to
  // the asset means updating them too.
  EXPECT_EQ(economy.wallMaxUpgrade(), 5);
  EXPECT_EQ(economy.packs.size(), 3u);
  EXPECT_EQ(economy.archers.size(), 4u);
  for (const auto& type : economy.archers) EXPECT_FALSE(type.steps.empty()) << type.ID;
  EXPECT_EQ(economy.interstitialEvery, 3) << "an interstitial at most every third level end";
}

TEST(EconomyFileTest, ReadsEveryField) {
  const EconomyFile file = EconomyFile::Parse(File(), "economy.json");
  ASSERT_TRUE(file.ok()) << file.error();
  const content::Economy& e = file.economy();
  EXPECT_EQ(e.wallPrice, 300);
  // 0.05 has no exact binary form, so the comparison allows a few units of rounding.
  EXPECT_FLOAT_EQ(e.wallExtraPerUpgrade, 0.05f);
  // Two wall levels, 1000 and 1200, make one upgrade: the maximum is one less than the number of
  // levels listed.
  EXPECT_EQ(e.wallMaxUpgrade(), 1);
  ASSERT_NE(e.FindPack(ShopItemReward::ItemType::Freeze), nullptr);
  EXPECT_EQ(e.FindPack(ShopItemReward::ItemType::Freeze)->amount, 2);
  // An item the file does not list is looked up as null, not as an empty pack. The spelling
  // "Posion" is also the one the file format accepts, so the two must change together.
  EXPECT_EQ(e.FindPack(ShopItemReward::ItemType::Posion), nullptr);
  const content::Economy::ArcherType* a = e.FindArcher("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->damageMax, 50);
  ASSERT_EQ(a->steps.size(), 1u);
  EXPECT_EQ(a->steps[0].price, 100);
}

TEST(EconomyFileTest, ABadFileGivesOneErrorNamingThePlace) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The same archer twice is valid in every field, which leaves the repeated ID as the only fault,
  // reported at the second one.
  const std::string twoArchers = std::string("[") + kArcher + "," + kArcher + "]";
  // Each text holds one fault, so its message is fully determined. Limits on sums are reported at
  // the step that crosses them: a critical chance of 60 with two steps of 30 reaches 90, which
  // passes, then 120, so step 2 is named. Likewise damage 50 plus 999900 gives 999950, still
  // within 1000000, and 1000 more gives 1000950. The lower bound for damageMax is the archer's own
  // damageMin, hence 30..1000000.
  const Case cases[] = {
      {"[]", "economy.json: must be a JSON object (got [])"},
      {File("[]"), R"(economy.json: field "wallLevels" must list at least 1 entry)"},
      {File("[1000, 900]"), "economy.json: wall level 2 must not be below the level before it (got 900)"},
      {File("[0]"), "economy.json: wall level 1 must be a health above 0 and at most 10000000 (got 0)"},
      {File("[1000]", R"([{"item": "Freeze", "name": "F", "price": 0, "amount": 2}])"),
       R"(economy.json: pack 1, field "price" must lie in 1..1000000 (got 0))"},
      {File("[1000]", R"([{"item": "Freeze", "name": "F", "price": 5, "amount": -1}])"),
       R"(economy.json: pack 1, field "amount" must lie in 1..100 (got -1))"},
      {File("[1000]", R"([{"item": "Fire", "name": "F", "price": 5, "amount": 1}])"),
       R"(economy.json: pack 1, field "item" must be "DoubleArrow", "Posion" or "Freeze" (got "Fire"))"},
      {File("[1000]", "[]", twoArchers), R"(economy.json: archer 2, field "ID" is used by an earlier archer ("A"))"},
      {File("[1000]", "[]",
            R"([{"ID": "A", "name": "A", "price": 50, "criticalDamagePercent": 10, "double": false, "effect": "NONE",
                 "damageMin": 30, "damageMax": 20, "steps": []}])"),
       R"(economy.json: archer 1, field "damageMax" must lie in 30..1000000 (got 20))"},
      {File("[1000]", "[]",
            R"([{"ID": "A", "name": "A", "price": 50, "criticalDamagePercent": 10, "double": false, "effect": "NONE",
                 "damageMin": 30, "damageMax": 50, "steps": [{"price": 0, "rangeDamageStep": 1, "criticalStep": 1}]}])"),
       R"(economy.json: archer 1, step 1, field "price" must lie in 1..1000000 (got 0))"},
      // Numbers at the edge of an int, or far past what they can mean, are refused by name.
      {R"({"wallPrice": 300, "videoReward": 2147483647})",
       R"(economy.json: field "videoReward" must lie in 1..10000 (got 2147483647))"},
      {File("[1000]", R"([{"item": "Freeze", "name": "F", "price": 5, "amount": 2147483647}])"),
       R"(economy.json: pack 1, field "amount" must lie in 1..100 (got 2147483647))"},
      {File("[1000]", "[]", Archer(1000, R"({"price": 1, "rangeDamageStep": 1, "criticalStep": 1})")),
       R"(economy.json: archer 1, field "criticalDamagePercent" must lie in 0..100 (got 1000))"},
      {File("[1000]", "[]",
            Archer(60, R"({"price": 1, "rangeDamageStep": 1, "criticalStep": 30}, {"price": 2, "rangeDamageStep": 1, "criticalStep": 30})")),
       R"(economy.json: archer 1, step 2, field "criticalStep" takes the critical chance past 100 % (criticalDamagePercent and the steps so far add up to 120))"},
      {File("[1000]", "[]",
            Archer(10, R"({"price": 1, "rangeDamageStep": 999900, "criticalStep": 1}, {"price": 2, "rangeDamageStep": 1000, "criticalStep": 1})")),
       R"(economy.json: archer 1, step 2, field "rangeDamageStep" takes the damage past 1000000 (damageMax and the steps so far add up to 1000950))"},
      {File("[1000, 2e9]"), "economy.json: wall level 2 must be a health above 0 and at most 10000000 (got 2000000000.0)"},
      {R"({"wallPrice": 1e300})", R"(economy.json: field "wallPrice" must be a whole number (got 1e+300))"},
      {R"({"wallPrice": 300, "wallPrize": 1})", R"(economy.json: field "wallPrize" is not a known field)"},
      {R"({"wallPrice": 300, "interstitialEvery": 0})",
       R"(economy.json: field "interstitialEvery" must lie in 1..100 (got 0))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EconomyFile file = EconomyFile::Parse(c.text, "economy.json");
    // The full text is compared, so a changed wording, place or quoted value fails here, and so
    // does a second error added to the first.
    EXPECT_EQ(file.error(), c.error);
  }
}

}  // namespace

namespace {

// The shipped archer types are told apart on the field by look and by ear, and an archer
// made for a type is dressed as that type.
TEST(ArcherTypesTest, EachShippedTypeLooksAndSoundsItsOwn) {
  const EconomyFile file = EconomyFile::LoadAsset();
  ASSERT_TRUE(file.ok()) << file.error();
  const auto recipes = content::SoundRecipes::Names();
  // Sets drop duplicates, so they end up as large as the list of types only if no two types share
  // a sound or a look.
  std::set<std::string> sounds;
  std::set<std::string> looks;
  for (const auto& type : file.economy().archers) {
    const std::string sound = content::ArcherTypes::ShotSound(type);
    // A sound name without a recipe would still count as distinct in the set, so its existence is
    // checked separately.
    EXPECT_NE(std::find(recipes.begin(), recipes.end(), sound), recipes.end()) << type.ID << ": " << sound;
    sounds.insert(sound);
    looks.insert(content::ArcherTypes::Look(type));
  }
  EXPECT_EQ(sounds.size(), file.economy().archers.size());
  EXPECT_EQ(looks.size(), file.economy().archers.size());

  // Dressed for each type, an archer looks, sounds and shoots as that type: a double-arrow
  // type's archer looses two arrows a shot (its record alone only shows the icon).
  rt::Runtime runtime;
  // Without this, the arrow count check below could pass on a roster where no type shoots double.
  bool sawDouble = false;
  for (const auto& type : file.economy().archers) {
    SCOPED_TRACE(type.ID);
    rt::GameObject& archer = runtime.CreateObject("Archer");
    auto& picture = archer.AddComponent<rt::SpriteRenderer>();
    auto& animator = archer.AddComponent<rt::Animator>(content::ArcherTemplates::Controller());
    auto& shooter = archer.AddComponent<Player_Archer>();
    // Dressing gets only the object and the type, so the picture, animator and shooter must
    // already be attached. No frame runs afterwards, and the checks see the state exactly as
    // dressing left it.
    content::ArcherTypes::Dress(archer, type);
    const std::string look = content::ArcherTypes::Look(type);
    ASSERT_NE(picture.sprite, nullptr);
    EXPECT_EQ(picture.sprite->name, look + "_idle");
    // The animator was created with the default controller, so this shows that dressing gave it
    // the one belonging to the look.
    EXPECT_EQ(animator.controller(), content::ArcherTemplates::Controller(look));
    // Every pose of the look is drawn.
    for (const char* pose : {"idle", "aim", "shoot", "reload", "hit", "stun", "die", "die2"})
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(FORTRESS_ASSET_DIR) / "sprites" /
                                          (look + "_" + pose + ".svg")))
          << look << "_" << pose;
    // Exactly one clip is expected, so the type's sound has to be the whole list and not an
    // addition to other clips.
    ASSERT_EQ(shooter.soundShoot.size(), 1u);
    ASSERT_NE(shooter.soundShoot[0], nullptr);
    EXPECT_EQ(shooter.soundShoot[0]->name(), content::ArcherTypes::ShotSound(type));
    EXPECT_EQ(shooter.numberArrow, type.numberOfArrow);
    sawDouble = sawDouble || type.numberOfArrow == NumberArrow::Double;
  }
  EXPECT_TRUE(sawDouble) << "the shipped economy has a double-arrow archer";
}

}  // namespace
