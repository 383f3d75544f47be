// The settings panel's volume sliders and larger text, as a player uses them: a finger taps or
// drags along a slider, the volume is saved and heard at once, the effects slider plays a
// sample when let go, and what was chosen is there again when the game starts anew.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/BatterySaverToggle.h"
#include "game/ui/menus/LargerTextToggle.h"
#include "game/ui/menus/MainMenuHomeScene.h"
#include "game/ui/menus/MenusFixture.h"
#include "game/ui/menus/VolumeSlider.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Runtime.h"
#include "platform/render/SdlRenderer.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/UiSystem.h"

namespace {

using Channel = VolumeSlider::Channel;

class SettingsPanelTest : public testing_support::MenusFixture {
 protected:
  // The home menu after its jingle (which mutes the music while it plays), settings open.
  void OpenSettings() {
    Enter(content::MenuScene::kName);
    const rt::AudioClipRef& jingle = SoundManager::Instance->beginSoundInMainMenu;
    Seconds((jingle ? jingle->length() : 0.0f) + 0.2f);
    Tap("SettingsButton");
  }
  VolumeSlider& Row(Channel channel) {
    for (VolumeSlider* row : runtime->FindObjectsOfType<VolumeSlider>(true))
      if (row->channel == channel) return *row;
    ADD_FAILURE() << "no volume slider";
    return The<VolumeSlider>();
  }
  // A point on the slider's track, `at` of the way along (below 0 or above 1: off its ends).
  rt::Vector2 Along(Channel channel, float at) {
    const rt::Transform* track = Row(channel).slider->transform().Find("Track");
    const rt::Rect r = track->gameObject().GetComponent<rt::RectTransform>()->screenRect();
    return {r.x + r.width * at, r.center().y};
  }
  rt::SilentAudioBackend& Heard() { return *runtime->System<rt::AudioSystem>().silent(); }
  float MusicHeardAt() {
    const rt::SilentAudioBackend::Play* music = Heard().Current(*SoundManager::Instance->musicAudio);
    return music ? music->volume : -1.0f;
  }
  // The volume of the last one-shot of the effects' sample, or -1 when none played.
  float SampleHeardAt() {
    float volume = -1.0f;
    for (const auto& play : Heard().plays())
      if (play.oneShot && play.clip == "coin") volume = play.volume;
    return volume;
  }
};

TEST_F(SettingsPanelTest, ASliderTappedOrDraggedSavesAndAppliesItsVolumeAndTheEffectsOnePlaysOnRelease) {
  OpenSettings();
  const float musicOn = SoundManager::Instance->musicsGameVolume;
  ASSERT_NEAR(MusicHeardAt(), musicOn, 1e-4f) << "a fresh save hears the music at its full volume";
  struct Case {
    const char* what;
    Channel channel;
    float from, to;  // a tap when equal; else a drag over three frames
    int percent;
  };
  const Case cases[] = {
      {"tap on the music slider", Channel::Music, 0.25f, 0.25f, 25},
      {"music dragged up", Channel::Music, 0.25f, 0.8f, 80},
      {"music dragged off the left end", Channel::Music, 0.8f, -0.5f, 0},
      {"tap on the effects slider", Channel::Effects, 0.6f, 0.6f, 60},
      {"effects dragged off the right end", Channel::Effects, 0.6f, 1.7f, 100},
      {"effects dragged down", Channel::Effects, 1.0f, 0.3f, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().Clear();
    input.PointerDown(Along(c.channel, c.from));
    Frames(1);
    for (int step = 1; step <= 3 && c.from != c.to; ++step) {
      input.PointerMove(Along(c.channel, c.from + (c.to - c.from) * static_cast<float>(step) / 3.0f));
      Frames(1);
    }
    EXPECT_EQ(SampleHeardAt(), -1.0f) << "the sample waits for the release";
    input.PointerUp(Along(c.channel, c.to));
    Frames(1);
    const bool music = c.channel == Channel::Music;
    EXPECT_EQ(music ? GlobalValue::MusicVolumePercent() : GlobalValue::EffectsVolumePercent(), c.percent);
    EXPECT_EQ(Row(c.channel).valueTxt->text, std::to_string(c.percent) + "%");
    const float applied = static_cast<float>(c.percent) / 100.0f;
    EXPECT_NEAR(runtime->System<rt::AudioSystem>().groupVolume(music ? rt::MixBus::Group::Music
                                                                     : rt::MixBus::Group::Effects),
                applied, 1e-4f);
    if (music) {
      EXPECT_NEAR(MusicHeardAt(), musicOn * applied, 1e-4f) << "the playing music follows at once";
      EXPECT_EQ(SampleHeardAt(), -1.0f) << "the music slider plays no sample";
    } else {
      EXPECT_NEAR(SampleHeardAt(), applied, 1e-4f);
    }
  }
  // The toggles off silence whatever the sliders say; on again, the sliders' volumes are back.
  auto& home = The<MainMenuHomeScene>();
  home.TurnSound();
  home.TurnMusic();
  Frames(1);
  EXPECT_EQ(MusicHeardAt(), 0.0f);
  TapAt(Along(Channel::Effects, 0.9f));
  EXPECT_EQ(GlobalValue::EffectsVolumePercent(), 90);
  EXPECT_EQ(SampleHeardAt(), 0.0f);
  home.TurnSound();
  home.TurnMusic();
  Frames(1);
  EXPECT_NEAR(MusicHeardAt(), 0.0f, 1e-4f) << "the music was left at 0 %";
  EXPECT_NEAR(runtime->System<rt::AudioSystem>().groupVolume(rt::MixBus::Group::Effects), 0.9f, 1e-4f);
}

TEST_F(SettingsPanelTest, TheSettingsStayAcrossARestartOfTheGame) {
  const std::string path = (std::filesystem::path(::testing::TempDir()) /
                            ("fortress_settings_" + std::to_string(getpid()) + ".db"))
                               .string();
  std::filesystem::remove(path);
  auto file = rt::SqliteStore::Open(path);
  ASSERT_NE(file, nullptr);
  rt::Store::SetCurrent(file.get());
  OpenSettings();
  TapAt(Along(Channel::Music, 0.4f));
  TapAt(Along(Channel::Effects, 0.7f));
  Tap("LargerTextButton");
  Tap("BatterySaverButton");
  EXPECT_FLOAT_EQ(runtime->System<rt::UiSystem>().textScale(), LargerTextToggle::kScale) << "larger at once";
  EXPECT_EQ(The<LargerTextToggle>().caption->text, "LARGER TEXT: ON");

  // The game ends (the save closed) and starts again: a new runtime on the same file.
  runtime.reset();
  rt::Store::SetCurrent(nullptr);
  file.reset();
  file = rt::SqliteStore::Open(path);
  ASSERT_NE(file, nullptr);
  rt::Store::SetCurrent(file.get());
  runtime = std::make_unique<rt::Runtime>();
  runtime->SetInputSource(&input);
  ASSERT_TRUE(content::GameContent::Register(*runtime));
  auto& audio = runtime->System<rt::AudioSystem>();
  EXPECT_EQ(audio.groupVolume(rt::MixBus::Group::Music), 1.0f) << "a new runtime starts at full volume";
  OpenSettings();
  EXPECT_NEAR(audio.groupVolume(rt::MixBus::Group::Music), 0.4f, 1e-4f);
  EXPECT_NEAR(audio.groupVolume(rt::MixBus::Group::Effects), 0.7f, 1e-4f);
  EXPECT_NEAR(MusicHeardAt(), SoundManager::Instance->musicsGameVolume * 0.4f, 1e-4f);
  EXPECT_EQ(Row(Channel::Music).valueTxt->text, "40%");
  EXPECT_EQ(Row(Channel::Effects).slider->value(), 70.0f);
  EXPECT_FLOAT_EQ(runtime->System<rt::UiSystem>().textScale(), LargerTextToggle::kScale);
  EXPECT_EQ(The<LargerTextToggle>().caption->text, "LARGER TEXT: ON");
  EXPECT_EQ(The<BatterySaverToggle>().caption->text, "BATTERY SAVER: ON");
  // A level, and the tutorial on its scratch save, keep them too.
  for (const char* scene : {content::PlayingScene::kName, "Tutorial"}) {
    SCOPED_TRACE(scene);
    Enter(scene);
    EXPECT_FLOAT_EQ(runtime->System<rt::UiSystem>().textScale(), LargerTextToggle::kScale);
    EXPECT_NEAR(audio.groupVolume(rt::MixBus::Group::Effects), 0.7f, 1e-4f);
    EXPECT_EQ(runtime->System<rt::SdlRenderer>().drawRateCap(), BatterySaverToggle::kFramesPerSecond);
  }
  Enter(content::MenuScene::kName);
  Tap("SettingsButton");
  Tap("LargerTextButton");
  EXPECT_FLOAT_EQ(runtime->System<rt::UiSystem>().textScale(), 1.0f) << "back to the own size at once";
  runtime.reset();
  rt::Store::SetCurrent(&store);
  file.reset();
  std::filesystem::remove(path);
}

}  // namespace
