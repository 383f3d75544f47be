#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelMenuBuilder.h"
#include "content/EnemyTemplates.h"
#include "content/PlayingScene.h"
#include "content/UiTemplates.h"
#include "game/combat/BODYPART.h"
#include "game/combat/WEAPON_EFFECT.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/level/TheFortrest.h"
#include "game/ui/level/FloatingText.h"
#include "game/ui/level/MenuManager.h"
#include "game/ui/level/SavingLabel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SlowSave.h"
#include "support/WorldPointerRecorder.h"

namespace {

using content::LevelMenuBuilder;

class PlayingSceneTest : public testing_support::FreshSaveFixture {
 protected:
  void SetUp() override {
    // Templates and the scene's builder are registered before the load, which finds the scene by
    // its name.
    content::EnemyTemplates::Register(runtime->templates());
    content::RegisterPlayingScene(*runtime);
    runtime->LoadScene(content::PlayingScene::kName);
  }
  // Searches all living objects, inactive ones included, because hidden panels are looked up too.
  // The loop does not stop at a match, so of several objects with one name the last in the list is
  // returned.
  rt::GameObject& Find(const char* name) {
    rt::GameObject* object = nullptr;
    for (const auto& o : runtime->objects())
      if (o->IsAlive() && o->name == name) object = o.get();
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  // Searches below the named panel because button names repeat: the help panel and the swipe hint
  // both have a CloseButton. The handler is called directly, so this says nothing about whether a
  // pointer could reach the button.
  void Press(const char* panel, const char* button) {
    Find(panel).FindChild(button)->GetComponent<rt::Button>()->OnPointerClick();
  }
};

TEST_F(PlayingSceneTest, StartsOnTheStartPanelThenPlaysWithTheHudAndAFortressThatTakesHits) {
  Frames(1);
  EXPECT_TRUE(Find(LevelMenuBuilder::kStartPanel).activeSelf());
  EXPECT_FALSE(Find(LevelMenuBuilder::kHud).activeSelf());
  for (const char* panel : {LevelMenuBuilder::kPausePanel, LevelMenuBuilder::kHelpPanel,
                            LevelMenuBuilder::kVictoryPanel, LevelMenuBuilder::kFailPanel,
                            LevelMenuBuilder::kLoadingPanel})
    EXPECT_FALSE(Find(panel).activeSelf()) << panel;
  ASSERT_TRUE(GameLevelSetup::Instance) << "made from the level file";
  const auto* backdrop = Find("Backdrop").GetComponent<rt::SpriteRenderer>();
  ASSERT_TRUE(backdrop->sprite);
  EXPECT_EQ(backdrop->sprite->name, "Background1");
  const rt::Template* textTemplate = runtime->templates().Find(content::UiTemplates::kFloatingText);
  // The pool files its objects under the template's instance id; the full number must be there
  // after the first frame.
  EXPECT_EQ(SpawnSystemHelper::instance->instantiatedObjects.at(textTemplate->GetInstanceID()).size(),
            static_cast<size_t>(content::UiTemplates::kFloatingTextPoolSize));

  // Together with the first frame this passes the one second of the start panel.
  Seconds(1.05f);
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
  EXPECT_EQ(GameManager::Instance->currentExp, 200);
  EXPECT_FALSE(Find(LevelMenuBuilder::kStartPanel).activeSelf());
  EXPECT_TRUE(Find(LevelMenuBuilder::kHud).activeSelf());
  rt::GameObject& hud = Find(LevelMenuBuilder::kHud);
  EXPECT_EQ(hud.FindChild("HealthText")->GetComponent<rt::Text>()->text, "1000/1000");
  EXPECT_EQ(hud.FindChild("LevelName")->GetComponent<rt::Text>()->text, "Level 1");

  auto* fortress = runtime->FindObjectOfType<TheFortrest>();
  ASSERT_NE(fortress, nullptr);
  // A fractional hit shows how each display cuts it: 1000 - 12.7 = 987.3 reads 987, and the
  // floating text reads 12, not 13.
  fortress->TakeDamage(12.7f, {}, {}, nullptr, BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
  EXPECT_EQ(hud.FindChild("HealthText")->GetComponent<rt::Text>()->text, "987/1000");
  // Counted so that the loop cannot pass by finding no text at all.
  int shown = 0;
  for (rt::Transform* child : MenuManager::Instance->transform().children())
    if (auto* text = child->GetComponent<FloatingText>(); text && child->gameObject().activeSelf()) {
      ++shown;
      EXPECT_EQ(text->floatingText->text, "12");
    }
  EXPECT_EQ(shown, 1);
  // Longer than the text's lifetime of one second.
  Seconds(1.1f);
  EXPECT_EQ(SpawnSystemHelper::instance->allObjectsLoaded, true);
  for (rt::Transform* child : MenuManager::Instance->transform().children())
    EXPECT_FALSE(child->GetComponent<FloatingText>() && child->gameObject().activeSelf()) << "gone after its second";
}

TEST_F(PlayingSceneTest, TheButtonsReachTheMenu) {
  Seconds(1.1f);
  Press(LevelMenuBuilder::kHud, "PauseButton");
  EXPECT_EQ(rt::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Find(LevelMenuBuilder::kPausePanel).activeSelf());
  Press(LevelMenuBuilder::kPausePanel, "MusicButton");
  EXPECT_EQ(MenuManager::Instance->musicImage->sprite, "icon_music_off");
  Press(LevelMenuBuilder::kPausePanel, "ResumeButton");
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  Press(LevelMenuBuilder::kHud, "HelpButton");
  EXPECT_TRUE(Find(LevelMenuBuilder::kHelpPanel).activeSelf());
  Press(LevelMenuBuilder::kHelpPanel, "CloseButton");
  EXPECT_FALSE(Find(LevelMenuBuilder::kHelpPanel).activeSelf());
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);

  // Replay: the loading panel comes up and the scene is built anew.
  rt::Handle<MenuManager> first = MenuManager::Instance;
  // Paused before the restart, so the time scale of 1 checked after the load proves that the
  // rebuild has lifted the pause.
  Press(LevelMenuBuilder::kHud, "PauseButton");
  Press(LevelMenuBuilder::kPausePanel, "RestartButton");
  EXPECT_TRUE(Find(LevelMenuBuilder::kLoadingPanel).activeSelf());
  // Enough frames for the load to finish and replace the old menu, which the handle taken before
  // then reports as gone.
  Frames(12);
  EXPECT_FALSE(first.Exists());
  ASSERT_TRUE(MenuManager::Instance);
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  // The new menu needs a frame of its own to bring up the start panel.
  Frames(1);
  EXPECT_TRUE(Find(LevelMenuBuilder::kStartPanel).activeSelf());
}

// 1280 x 720 is the narrowest layout the canvas gives (a screen of another shape only gains
// room), so groups apart there are apart everywhere. The health plate once ran under the
// level plate.
// The victory panel tells what the level gave: the coins saved since it began, and the
// fortress's health left beside what each star needs (rounded up, as a star needs more
// than its share: 80.5 % reads 81 % with three stars).
TEST_F(PlayingSceneTest, TheVictoryPanelShowsTheCoinsEarnedAndTheHealthEachStarNeeds) {
  const int before = GlobalValue::SavedCoins();
  Seconds(1.5f);
  ASSERT_TRUE(GameManager::Instance);
  GlobalValue::SavedCoins(before + 37);
  auto* fortress = runtime->FindObjectOfType<TheFortrest>();
  ASSERT_NE(fortress, nullptr);
  fortress->currentHealth = fortress->maxHealth * 0.805f;
  GameManager::Instance->Victory();
  Seconds(1.6f);
  ASSERT_TRUE(Find(LevelMenuBuilder::kVictoryPanel).activeSelf());
  EXPECT_EQ(Find("CoinsEarnedText").GetComponent<rt::Text>()->text, "+37");
  EXPECT_EQ(Find("HealthLeftText").GetComponent<rt::Text>()->text, "81%");
  const char* needs[] = {"> 0%", "> 50%", "> 80%"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Find(("StarNeeds" + std::to_string(i + 1)).c_str()).FindChild("Text")->GetComponent<rt::Text>()->text,
              needs[i]);
  Seconds(2.5f);
  EXPECT_EQ(GameManager::Instance->levelStarGot, 3);
}

// The level end's commit is not waited for in its frame: while it is on its way the result
// panel says "SAVING...", a press of a button that leaves the level waits for it (and a
// second press meanwhile is the same leave), and once the progress is in the file the label
// goes and the level is left.
TEST_F(PlayingSceneTest, TheResultPanelSaysItIsSavingAndItsLeavingWaitsForTheSave) {
  struct Case {
    const char* panel;
    void (GameManager::*end)();
  };
  runtime->RegisterScene("Menu", [](rt::Runtime&) {});
  for (const Case c : {Case{LevelMenuBuilder::kVictoryPanel, &GameManager::Victory},
                       Case{LevelMenuBuilder::kFailPanel, &GameManager::GameOver}}) {
    SCOPED_TRACE(c.panel);
    testing_support::SlowSave save;
    rt::Store::SetCurrent(&save);
    runtime->LoadScene(content::PlayingScene::kName);
    Seconds(1.5f);
    ASSERT_TRUE(GameManager::Instance);
    (GameManager::Instance.Get()->*c.end)();
    EXPECT_TRUE(save.saving) << "the level end is handed to the store";
    Seconds(4.5f);  // the panel, its stars and its buttons
    rt::GameObject& panel = Find(c.panel);
    ASSERT_TRUE(panel.activeSelf());
    rt::GameObject* plate = panel.FindChild("SavingPlate");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_EQ(plate->FindChild("Text")->GetComponent<rt::Text>()->text, SavingLabel::kText);

    Press(c.panel, "MenuButton");
    Press(c.panel, "RestartButton");
    Frames(30);
    EXPECT_FALSE(Find(LevelMenuBuilder::kLoadingPanel).activeSelf()) << "the leave waits for the save";
    EXPECT_EQ(runtime->activeScene().name, content::PlayingScene::kName);

    save.saving = false;
    Frames(1);
    EXPECT_FALSE(plate->activeSelf());
    EXPECT_TRUE(Find(LevelMenuBuilder::kLoadingPanel).activeSelf());
    Frames(12);
    EXPECT_EQ(runtime->activeScene().name, "Menu") << "the first press's leave, once";
    rt::Store::SetCurrent(&store);
  }
}

// 1280 x 720 is the narrowest layout the canvas gives (a screen of another shape only gains
// room), so groups apart there are apart everywhere. The health plate once ran under the
// level plate.
TEST_F(PlayingSceneTest, TheHudGroupsStayApartAndOnScreen) {
  // Waits until the start panel has given way to the HUD.
  Seconds(1.1f);
  rt::GameObject& hud = Find(LevelMenuBuilder::kHud);
  const char* const groups[] = {"HealthPlate", "CoinPlate", "ExpPlate", "LevelPlate", "HelpButton", "PauseButton"};
  std::vector<rt::Rect> rects;
  for (const char* name : groups) {
    rt::GameObject* group = hud.FindChild(name);
    ASSERT_NE(group, nullptr) << name;
    const rt::Rect r = group->GetComponent<rt::RectTransform>()->screenRect();
    EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= 1280 && r.yMax() <= 720) << name;
    rects.push_back(r);
  }
  // Compares each pair of groups once.
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const rt::Rect& a = rects[i];
      const rt::Rect& b = rects[j];
      // Two rectangles are apart when one ends before the other begins on at least one axis.
      // Shared edges count as apart: one ending at x = 100 and one starting there pass.
      const bool apart = a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
      EXPECT_TRUE(apart) << groups[i] << " overlaps " << groups[j];
    }
}

// Through the pointer, as a player's finger: the interface's routing must let the tap reach
// the HUD's pause button, and then the pause panel's resume button drawn above it.
class PlayingSceneTouchTest : public PlayingSceneTest {
 protected:
  // Clicks the middle of the button's rectangle on the screen, then runs frames for press, release
  // and their effect. The assertion leaves only this helper, so a calling test goes on after a
  // missing button.
  void Tap(const char* panel, const char* button) {
    rt::GameObject* target = Find(panel).FindChild(button);
    ASSERT_NE(target, nullptr) << button;
    input.Click(target->GetComponent<rt::RectTransform>()->screenRect().center());
    Frames(3);
  }
};

TEST_F(PlayingSceneTouchTest, TheSwipeHintsCloseButtonPutsItAwayForGood) {
  Seconds(10.0f);  // the camera has stood still long enough
  rt::GameObject& hint = Find("SwipeHint");
  // Asks about the parents too, since a hint under a hidden parent could not be tapped.
  ASSERT_TRUE(hint.activeInHierarchy());
  Tap("SwipeHint", "CloseButton");
  EXPECT_FALSE(hint.activeSelf());
  // The fallback of 0 makes the check fail if closing the hint stored nothing.
  EXPECT_EQ(store.GetInt("DontShowAgain", 0), 1) << "the next level shows it no more";
}

TEST_F(PlayingSceneTouchTest, TappingPauseStopsTimeAndTappingResumeRestartsIt) {
  Seconds(1.1f);
  ASSERT_TRUE(Find(LevelMenuBuilder::kHud).activeSelf());
  Tap(LevelMenuBuilder::kHud, "PauseButton");
  EXPECT_EQ(rt::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Find(LevelMenuBuilder::kPausePanel).activeSelf());
  // The clock stands still here, so frames and pointer input have to keep working at a time scale
  // of 0.
  Tap(LevelMenuBuilder::kPausePanel, "ResumeButton");
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Find(LevelMenuBuilder::kPausePanel).activeSelf());
}

// The interface takes a press first: a press on the pause button is the interface's and never
// reaches the battlefield's code, which sees a press beside it in the frame it happens; with
// the mouse and with a finger alike.
TEST_F(PlayingSceneTouchTest, APressOnThePauseButtonNeverReachesTheBattlefieldAndOneBesideItDoes) {
  Seconds(1.1f);
  auto& battlefield = Object("battlefield listener").AddComponent<testing_support::WorldPointerRecorder>();
  const rt::Rect pause = Find(LevelMenuBuilder::kHud).FindChild("PauseButton")->GetComponent<rt::RectTransform>()->screenRect();
  // Below it, past the speed button and its tag.
  const rt::Vector2 beside{pause.center().x, pause.yMin() - pause.height * 3.0f};
  for (int pointer : {rt::Input::kMouse, 1}) {
    battlefield.seen.clear();
    input.Click(beside, pointer);
    Frames(2);
    const int pressed = rt::Time::frameCount() - 1;
    EXPECT_EQ(battlefield.seen, (std::vector<std::string>{std::to_string(pressed) + ": down held",
                                                          std::to_string(pressed + 1) + ": up"}))
        << "pointer " << pointer;
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);

    battlefield.seen.clear();
    input.Click(pause.center(), pointer);
    Frames(2);
    EXPECT_EQ(battlefield.seen, std::vector<std::string>{}) << "pointer " << pointer;
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the press reached the button";
    Tap(LevelMenuBuilder::kPausePanel, "ResumeButton");
  }
}

}  // namespace
