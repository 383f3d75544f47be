// Every screen of the game in each of its languages at the two phone sizes, with a fresh save
// and with everything bought and won (long figures, "MAX" on every card), each with the
// player's larger text off and on (every label 1.25 times its size): the words of every label
// drawn, on each scene as
// it starts and on every panel of it, must read (12 px at least) and stay in their boxes. The
// panels are found in the scenes themselves (every hidden full-screen layer, and the layers
// inside it), so a new panel or label is checked without a list to keep; the shop's refusal and
// the stand-in adverts, which only an event shows, are shown by that event.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/Economy.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "content/SplashScene.h"
#include "content/TutorialScene.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MenusFixture.h"
#include "game/ui/menus/TutorialGuide.h"
#include "platform/ads/LocalAdScreen.h"
#include "platform/ads/LocalAdService.h"
#include "platform/ads/LocalAdSettings.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texts.h"
#include "support/LayoutCheck.h"

namespace {

using testing_support::LayoutCheck;

struct Size {
  int width, height;
};

class LayoutTest : public testing_support::MenusFixture,
                   public ::testing::WithParamInterface<std::tuple<Size, bool, bool, const char*>> {
 protected:
  // The phone's screen, laid out without drawing: the words are measured as they would be drawn.
  void SetUp() override {
    rt::Screen::SetResolution(std::get<0>(GetParam()).width, std::get<0>(GetParam()).height);
    ASSERT_TRUE(textures.ok());
    // The player's larger text (every label 1.25 times its size) must fit as well.
    if (std::get<2>(GetParam())) GlobalValue::LargerText(true);
    ASSERT_TRUE(rt::Texts::Use(std::get<3>(GetParam())));
    if (std::get<1>(GetParam())) EverythingBoughtAndWon();
  }
  void TearDown() override { rt::Screen::Reset(); }

  // Coins in six figures, every level won with three stars, every purchase made.
  void EverythingBoughtAndWon() {
    GlobalValue::SavedCoins(999999);
    GlobalValue::LevelPass(30);
    for (int level = 1; level <= 30; ++level) GlobalValue::LevelStar(level, 3);
    GlobalValue::ItemDoubleArrow(99);
    GlobalValue::ItemPoison(99);
    GlobalValue::ItemFreeze(99);
    GlobalValue::UpgradeStrongWall(content::Economy::Current().wallMaxUpgrade());
    Enter(content::MenuScene::kName);
    for (UpgradedCharacterParameter* type : runtime->FindObjectsOfType<UpgradedCharacterParameter>(true))
      for (int i = 0; i < 20 && type->CurrentUpgrade() >= 0; ++i) type->UpgradeCharacter();
  }

  // The problems of what is shown now, each once, with the first screen that shows it.
  void Check(const std::string& where) {
    Frames(1);  // every label holds what the player sees
    int words = 0;
    for (const std::string& p : LayoutCheck::Problems(textures.cache(), 12, &words))
      if (seen.insert(p).second) problems.push_back(where + ": " + p);
    if (words > 0) screens.push_back(where);
    checked += words;
  }

  static bool FillsItsParent(const rt::GameObject& object) {
    const auto* rect = object.GetComponent<rt::RectTransform>();
    return rect && rect->anchorMin == rt::Vector2{0.0f, 0.0f} && rect->anchorMax == rt::Vector2{1.0f, 1.0f} &&
           object.transform().parent() != nullptr;
  }

  // Shows each hidden full-screen layer under `root` in turn, with the layers beside it hidden
  // (as the menus switch them), checks it and the layers inside it, and puts things back.
  void Walk(rt::GameObject& root, const std::string& where, int depth) {
    std::vector<rt::GameObject*> layers;
    for (rt::Transform* child : root.transform().children())
      if (FillsItsParent(child->gameObject())) layers.push_back(&child->gameObject());
    for (rt::GameObject* layer : layers) {
      if (layer->activeSelf()) {
        if (depth < 3) Walk(*layer, where, depth + 1);
        continue;
      }
      std::vector<rt::GameObject*> hidden;
      for (rt::GameObject* other : layers)
        if (other != layer && other->activeSelf()) other->SetActive(false), hidden.push_back(other);
      layer->SetActive(true);
      Frames(2);
      const std::string here = where + "/" + layer->name;
      Check(here);
      if (depth < 3) Walk(*layer, here, depth + 1);
      layer->SetActive(false);
      for (rt::GameObject* other : hidden) other->SetActive(true);
      Frames(1);
    }
  }

  void Screens(const std::string& scene, float settle) {
    Enter(scene);
    Seconds(settle);
    Check(scene);
    for (rt::Canvas* canvas : runtime->FindObjectsOfType<rt::Canvas>())
      if (canvas->isRootCanvas()) Walk(canvas->gameObject(), scene + "/" + canvas->gameObject().name, 0);
  }

  LayoutCheck::Textures textures;
  std::vector<std::string> problems;
  std::set<std::string> seen;
  std::vector<std::string> screens;  // those that showed words
  int checked = 0;

  // The shop's line that says why a press bought nothing, shown by a press with too few coins.
  void ShopRefusal() {
    GlobalValue::SavedCoins(0);
    Tap("ShopButton");
    Frames(2);
    rt::GameObject* pack = runtime->FindObject("Pack0");
    ASSERT_NE(pack, nullptr);
    const rt::Transform* buy = pack->transform().Find("BuyButton");
    ASSERT_NE(buy, nullptr);
    TapAt(buy->gameObject().GetComponent<rt::RectTransform>()->screenRect().center());
    Check("Menu/ShopCanvas/ShopPanel/Notice");
  }

  // The stand-in adverts' panels, each as it looks while it runs.
  void Adverts() {
    rt::LocalAdSettings settings;
    settings.outcome = rt::LocalAdSettings::Outcome::Finish;
    rt::LocalAdService service(settings);
    for (auto [kind, name] : {std::pair{rt::LocalAdScreen::Kind::Rewarded, "RewardedVideo"},
                              std::pair{rt::LocalAdScreen::Kind::Interstitial, "Interstitial"}}) {
      rt::LocalAdScreen* screen = service.screen();
      ASSERT_NE(screen, nullptr);
      screen->Open(kind, settings);
      Seconds(2.5f);
      Check(std::string("Advert/") + name);
      for (int i = 0; i < 900 && screen->isOpen(); ++i) Frames(1);
      ASSERT_FALSE(screen->isOpen()) << name << " ends by itself";
    }
  }
};

TEST_P(LayoutTest, EveryLabelOfEveryScreenReadsAndStaysInItsBox) {
  Screens(content::SplashScene::kName, 0.5f);
  Screens(content::MenuScene::kName, 0.5f);
  ShopRefusal();
  Screens(content::PlayingScene::kName, 3.0f);
  Screens(content::TutorialScene::kName, 3.0f);
  // The tutorial shows one lesson at a time: each lesson's words in its panel, with the
  // panel's button where the lesson has one.
  TutorialGuide& guide = *runtime->FindObjectOfType<TutorialGuide>();
  for (size_t i = 0; i < guide.lessons.size(); ++i) {
    guide.tipTxt->SetKeyOrText(guide.lessons[i].tip);
    guide.counterTxt->text = std::to_string(i + 1) + "/" + std::to_string(guide.lessons.size());
    guide.nextButton->SetActive(!guide.lessons[i].done);
    Check("Tutorial/lesson " + std::to_string(i + 1));
  }
  Adverts();
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
  // The walk reached the screens a player sees, with their words.
  std::string shown;
  for (const std::string& s : screens) shown += s + "\n";
  for (const char* screen : {"Menu/ShopCanvas/ShopPanel/NotEnoughCoinsPopup", "Playing/PanelCanvas/VictoryPanel",
                             "Playing/PanelCanvas/PausePanel", "Menu/SettingsCanvas/SettingsPanel",
                             "Menu/ShopCanvas/ShopPanel/Notice", "Advert/RewardedVideo", "Advert/Interstitial"})
    EXPECT_NE(std::find(screens.begin(), screens.end(), screen), screens.end()) << screen << " not seen in:\n" << shown;
  EXPECT_GT(checked, 300);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, LayoutTest,
                         ::testing::Combine(::testing::Values(Size{800, 360}, Size{2340, 1080}), ::testing::Bool(),
                                            ::testing::Bool(), ::testing::Values("en", "de", "fr", "es")),
                         [](const auto& info) {
                           const Size size = std::get<0>(info.param);
                           return std::to_string(size.width) + "x" + std::to_string(size.height) +
                                  (std::get<1>(info.param) ? "EverythingBought" : "FreshSave") +
                                  (std::get<2>(info.param) ? "LargerText" : "") + std::get<3>(info.param);
                         });

}  // namespace
