/*
 * Drives the level menu through its life: start panel, play, pause and help, sound switches, the
 * end panels and scene loads. Each test builds the menu, runs past the start panel where it needs
 * play to have begun, calls the menu or the game directly, and then reads panel states, the
 * clock's scale or the sounds played. Time passes as frames are run, so frame counts stand for
 * exact moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "game/ui/level/LevelMenuFixture.h"

namespace {

using State = GameManager::GameState;

class MenuManagerTest : public testing_support::LevelMenuFixture {};

TEST_F(MenuManagerTest, ShowsTheStartPanelForOneSecondThenStartsTheGameByItself) {
  BuildMenu();
  EXPECT_FALSE(menu->StartUI->activeSelf()) << "every panel is hidden on creation";
  EXPECT_FALSE(menu->VictotyUI->activeSelf());
  EXPECT_EQ(menu->uiControl.Get(), hudControl) << "found under the menu while inactive";

  Frames(1);
  EXPECT_TRUE(menu->StartUI->activeSelf());
  EXPECT_FALSE(menu->UI->activeSelf());
  // The wait began in the first frame: one second of scaled time later, play begins.
  Frames(59);
  // Sixty frames of 1/60 s have run, but the wait began in the first, so 59/60 s have passed; the
  // 61st frame completes the second.
  EXPECT_EQ(game->State, State::Menu);
  EXPECT_TRUE(menu->StartUI->activeSelf());
  Frames(1);
  EXPECT_EQ(game->State, State::Playing);
  EXPECT_FALSE(menu->StartUI->activeSelf());
  EXPECT_TRUE(menu->UI->activeSelf());
}

TEST_F(MenuManagerTest, PausingAtDoubleSpeedResumesAtDoubleSpeed) {
  BuildMenu();
  PlayPastTheStartPanel();
  // A speed other than 1 tells a resume that restores the former speed from one that just sets
  // normal speed.
  rt::Time::SetTimeScale(2.0f);

  menu->Pause();
  EXPECT_EQ(rt::Time::timeScale(), 0.0f);
  EXPECT_FALSE(menu->UI->activeSelf());
  EXPECT_TRUE(menu->PauseUI->activeSelf());
  EXPECT_TRUE(sound->musicAudio->mute());
  EXPECT_EQ(game->State, State::Playing) << "the pause is the clock's, not the level state's";

  menu->Pause();
  EXPECT_EQ(rt::Time::timeScale(), 2.0f);
  EXPECT_TRUE(menu->UI->activeSelf());
  EXPECT_FALSE(menu->PauseUI->activeSelf());
  EXPECT_FALSE(sound->musicAudio->mute());

  // The help panel pauses on the way in and resumes on the way out.
  menu->OpenHelper(true);
  EXPECT_TRUE(menu->HelperUI->activeSelf());
  EXPECT_TRUE(menu->PauseUI->activeSelf());
  EXPECT_EQ(rt::Time::timeScale(), 0.0f);
  menu->OpenHelper(false);
  EXPECT_FALSE(menu->HelperUI->activeSelf());
  EXPECT_EQ(rt::Time::timeScale(), 2.0f);
  // Each Pause call plays one pause sound, whether it stops or resumes; each OpenHelper call plays
  // a click and then a pause sound.
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"pause", "pause", "click", "pause", "click", "pause"}));
}

TEST_F(MenuManagerTest, TogglesShowTheSavedSettingsAndFlipThem) {
  // Set before the menu is built, so that its first frame already shows the saved choice.
  GlobalValue::Run().isSound = false;
  BuildMenu();
  Frames(1);
  EXPECT_EQ(menu->soundImage->sprite, "sound_off");
  EXPECT_EQ(menu->musicImage->sprite, "music_on");
  EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);

  menu->TurnSound();
  EXPECT_TRUE(GlobalValue::Run().isSound);
  EXPECT_EQ(menu->soundImage->sprite, "sound_on");
  EXPECT_EQ(SoundManager::SoundVolume(), 1.0f);
  menu->TurnMusic();
  EXPECT_FALSE(GlobalValue::Run().isMusic);
  EXPECT_EQ(menu->musicImage->sprite, "music_off");
  EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
  menu->TurnMusic();
  // Music comes back at the level's own music volume, while the sound effects above came back at
  // 1.
  EXPECT_EQ(SoundManager::MusicVolume(), sound->musicsGameVolume);
  EXPECT_TRUE(OneShots().empty()) << "the toggles play no click";
}

TEST_F(MenuManagerTest, TheEndOfTheLevelSwapsTheHudForItsPanelOneAndAHalfSecondsLater) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "victory" : "game over");
    // Emptied first so the old runtime is destroyed before the new one is made; a plain assignment
    // would have both alive for a moment.
    runtime.reset();
    runtime = std::make_unique<rt::Runtime>();
    BuildMenu();
    PlayPastTheStartPanel();
    rt::GameObject& panel = won ? *menu->VictotyUI : *menu->FailUI;
    won ? game->Victory() : game->GameOver();
    EXPECT_FALSE(menu->UI->activeSelf());
    // The two checks, at 1.45 s and 1.55 s, lie on either side of the 1.5 s wait.
    Seconds(1.45f);
    EXPECT_FALSE(panel.activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(panel.activeSelf());
  }
}

// The load takes 20 frames, so its progress rises by 0.05 a frame; the bar shows the
// progress of the frame before, over 0.9.
TEST_F(MenuManagerTest, TheLoadingBarShowsTheProgressOverNinetyPercentAlsoWhilePaused) {
  runtime->RegisterScene("Menu", [](rt::Runtime&) {});
  runtime->SetAsyncLoadFrames(20);
  BuildMenu();
  PlayPastTheStartPanel();
  menu->Pause();
  menu->LoadHomeMenuScene();
  EXPECT_TRUE(menu->LoadingUI->activeSelf());
  EXPECT_EQ(menu->progressText->text, "0%");

  // The load ends by destroying the menu, so a handle is asked whether it still exists; the raw
  // pointer could not tell.
  rt::Handle<MenuManager> alive(menu);
  struct Step {
    int frame;
    float bar;
    const char* text;
  };
  int frame = 0;
  // At frame 10 the bar shows the ninth frame's progress, 9 x 0.05 = 0.45, and 0.45 / 0.9 = 0.5.
  // At frame 2 it is 0.05 / 0.9 = 0.0556, shown as 5% because the percentage is cut off, not
  // rounded.
  for (const Step step : {Step{2, 0.05f / 0.9f, "5%"}, Step{10, 0.5f, "50%"}, Step{16, 0.75f / 0.9f, "83%"},
                          Step{18, 0.85f / 0.9f, "94%"}, Step{19, 1.0f, "100%"}}) {
    SCOPED_TRACE(step.text);
    Frames(step.frame - frame);
    frame = step.frame;
    ASSERT_TRUE(alive.Exists());
    EXPECT_NEAR(menu->slider->value(), step.bar, 1e-5f);
    EXPECT_EQ(menu->progressText->text, step.text);
  }
  EXPECT_EQ(rt::Time::timeScale(), 0.0f);
  Frames(1);
  EXPECT_FALSE(alive.Exists());
  EXPECT_EQ(runtime->activeScene().name, "Menu");
  EXPECT_EQ(rt::Time::timeScale(), 1.0f) << "leaving the level undoes the pause";
}

TEST_F(MenuManagerTest, ALoadOfAnUnknownSceneTakesTheLoadingPanelDownAgain) {
  BuildMenu();
  PlayPastTheStartPanel();
  // No scene called Menu is registered in this test, so the load fails at once, before the call
  // returns.
  menu->LoadHomeMenuScene();
  EXPECT_FALSE(menu->LoadingUI->activeSelf());
  Frames(3);
  EXPECT_TRUE(menu->UI->activeSelf());
}

TEST_F(MenuManagerTest, NextLevelRaisesTheLevelAndReloadsTheActiveScene) {
  int builds = 0;
  // Runs BuildMenu again on the reload, so the fixture's pointers move on to the new menu.
  runtime->RegisterScene("Level", [this, &builds](rt::Runtime&) {
    ++builds;
    BuildMenu();
  });
  runtime->SetAsyncLoadFrames(2);
  runtime->LoadScene("Level");
  PlayPastTheStartPanel();
  GlobalValue::Run().levelPlaying = 4;
  menu->LoadNextLevel();
  Frames(3);
  // One build comes from LoadScene and one from the reload; the three frames cover the two-frame
  // load.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(GlobalValue::Run().levelPlaying, 5);
  EXPECT_EQ(runtime->activeScene().name, "Level");
}

}  // namespace
