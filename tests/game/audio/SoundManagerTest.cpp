/*
 * Checks which clips the sound manager starts and how loud they are, by reading back the plays
 * that the silent backend records. The tests make a manager through the fixture, drive it mainly
 * through its static calls, and then look at the recorded plays or at what the music source is
 * playing now. The music and sound switches sit in GlobalValue::Run(), apart from the volumes, so
 * a test can set a switch against a volume and see which one wins. The last test makes no manager,
 * and there the same calls must do nothing.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/audio/SoundManager.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GlobalValue.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {

rt::AudioClipRef Clip(const std::string& name, float seconds = 1.0f) {
  return std::make_shared<rt::AudioClip>(name, seconds);
}

class SoundManagerTest : public testing_support::FreshSaveFixture {
 protected:
  // The clip is assigned before the frame runs, because that frame is when the manager starts its
  // music. With a null clip nothing is recorded, so a test without music begins with an empty list
  // of plays.
  SoundManager& Manager(rt::AudioClipRef music = nullptr) {
    SoundManager& manager = Object("SoundManager").AddComponent<SoundManager>();
    manager.musicsGame = std::move(music);
    Frames(1);
    return manager;
  }
  rt::SilentAudioBackend& Heard() { return *runtime->System<rt::AudioSystem>().silent(); }
  // Can be null when nothing is on the music source, so the tests assert the pointer before they
  // read a volume through it.
  const rt::SilentAudioBackend::Play* Music(const SoundManager& m) { return Heard().Current(*m.musicAudio); }
};

TEST_F(SoundManagerTest, StartsTheScenesMusicLoopingAtItsVolume) {
  SoundManager& manager = Manager(Clip("Theme", 10.0f));
  EXPECT_TRUE(manager.musicAudio->loop);
  EXPECT_FLOAT_EQ(manager.soundFx->volume(), 1.0f);
  ASSERT_EQ(Heard().plays().size(), 1u);
  const rt::SilentAudioBackend::Play& start = Heard().plays()[0];
  EXPECT_EQ(start.clip, "Theme");
  // 0.5 is the default musicsGameVolume; the next test reaches the same value by passing that
  // field to MusicVolume.
  EXPECT_FLOAT_EQ(start.volume, 0.5f);
  EXPECT_TRUE(start.loop);
  EXPECT_FALSE(start.oneShot);
}

TEST_F(SoundManagerTest, MusicStartedWithMusicOffIsSilentUntilTheVolumeIsRaised) {
  // Has to be off before the manager is made, since the starting volume is settled when the music
  // starts.
  GlobalValue::Run().isMusic = false;
  SoundManager& manager = Manager(Clip("Theme", 10.0f));
  ASSERT_NE(Music(manager), nullptr);
  EXPECT_FLOAT_EQ(Music(manager)->volume, 0.0f);
  Seconds(2.0f);
  SoundManager::MusicVolume(manager.musicsGameVolume);
  EXPECT_FLOAT_EQ(Music(manager)->volume, 0.5f);
  // Two seconds have passed in silence. Had raising the volume restarted the clip, its time would
  // be near 0 and a second play would be counted.
  EXPECT_GT(manager.musicAudio->time(), 1.0f) << "heard from where it has got to";
  EXPECT_EQ(Heard().CountPlays("Theme"), 1);

  // Muting keeps it running; unmuting gives the volume back.
  manager.PauseMusic(true);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Music(manager)->volume, 0.0f);
  EXPECT_TRUE(manager.musicAudio->isPlaying());
  manager.PauseMusic(false);
  EXPECT_FLOAT_EQ(Music(manager)->volume, 0.5f);
  // About three seconds in all: the two before and the muted one, which counts because the clip
  // kept running.
  EXPECT_GT(manager.musicAudio->time(), 2.0f);
}

TEST_F(SoundManagerTest, EffectVolumeRules) {
  struct Case {
    const char* name;
    float effectsVolume;
    bool isSound;
    std::optional<float> volume;  // the form with a volume when set
    std::optional<float> heard;   // none: nothing starts at all
  };
  // With a volume there are three factors: 0.8 * 0.5 * 0.5 = 0.2. A volume of 0 still records a
  // play, at 0, while the sound switch stops the form with a volume before a play begins.
  const Case cases[] = {
      {"full", 1.0f, true, std::nullopt, 1.0f},
      // The one-shot scale is the effects volume, and the source multiplies its own in again.
      {"half", 0.5f, true, std::nullopt, 0.25f},
      {"sound off by volume 0", 0.0f, true, std::nullopt, 0.0f},
      {"flag not read without a volume", 1.0f, false, std::nullopt, 1.0f},
      {"with volume", 0.5f, true, 0.8f, 0.2f},
      {"with volume and sound off", 1.0f, false, 0.8f, std::nullopt},
  };
  SoundManager& manager = Manager();
  rt::AudioClipRef hit = Clip("Hit", 0.1f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Heard().Clear();
    // Both the volume and the switch outlast a case, so each case sets both.
    SoundManager::SoundVolume(c.effectsVolume);
    GlobalValue::Run().isSound = c.isSound;
    if (c.volume)
      SoundManager::PlaySfx(hit, *c.volume);
    else
      SoundManager::PlaySfx(hit);
    if (!c.heard) {
      EXPECT_TRUE(Heard().plays().empty());
      continue;
    }
    ASSERT_EQ(Heard().plays().size(), 1u);
    EXPECT_TRUE(Heard().plays()[0].oneShot);
    EXPECT_NEAR(Heard().plays()[0].volume, *c.heard, 1e-6f);
  }
  EXPECT_FLOAT_EQ(manager.soundFx->volume(), 1.0f);
}

TEST_F(SoundManagerTest, MusicVolumeRules) {
  SoundManager& manager = Manager();
  rt::AudioClipRef theme = Clip("Theme", 10.0f);
  struct Case {
    bool isMusic;
    std::optional<float> volume;
    float heard;
  };
  // The form with a volume obeys the music switch, giving 0.7 or 0. The form without one keeps the
  // volume already set and does not read the switch, so the last case is heard at 0.3 with music
  // off.
  for (const Case& c : {Case{true, 0.7f, 0.7f}, Case{false, 0.7f, 0.0f}, Case{true, std::nullopt, 0.3f},
                        Case{false, std::nullopt, 0.3f}}) {
    SCOPED_TRACE(testing::Message() << "music " << c.isMusic << ", volume " << c.volume.value_or(-1));
    // Puts a known volume back, so the 0.7 or 0 of an earlier case cannot pass for the result. In
    // the third case the switch is still off at this point, and the 0.3 must take all the same.
    SoundManager::MusicVolume(0.3f);
    GlobalValue::Run().isMusic = c.isMusic;
    if (c.volume)
      SoundManager::PlayMusic(theme, *c.volume);
    else
      SoundManager::PlayMusic(theme);
    ASSERT_NE(Music(manager), nullptr);
    EXPECT_FLOAT_EQ(Music(manager)->volume, c.heard);
  }
  // Every call started the clip again from the beginning.
  EXPECT_EQ(Heard().CountPlays("Theme"), 4);
  EXPECT_FLOAT_EQ(manager.musicAudio->time(), 0.0f);
}

TEST_F(SoundManagerTest, ClipListsPickOneAndMissingClipsPlayNothing) {
  Manager();
  SoundManager::PlaySfx(std::vector<rt::AudioClipRef>{});
  SoundManager::PlaySfx(std::vector<rt::AudioClipRef>{}, 1.0f);
  SoundManager::PlaySfx(rt::AudioClipRef{});
  SoundManager::PlayMusic(rt::AudioClipRef{}, 1.0f);
  SoundManager::Click();  // no click clip set
  EXPECT_TRUE(Heard().plays().empty());

  const std::vector<rt::AudioClipRef> one{Clip("Only")};
  for (int i = 0; i < 5; ++i) SoundManager::PlaySfx(one, 1.0f);
  EXPECT_EQ(Heard().CountPlays("Only"), 5);

  const std::vector<rt::AudioClipRef> three{Clip("A"), Clip("B"), Clip("C")};
  // Sixty picks among three clips average 20 each, so asking for more than 5 leaves wide room for
  // chance.
  for (int i = 0; i < 60; ++i) SoundManager::PlaySfx(three);
  for (const char* name : {"A", "B", "C"}) EXPECT_GT(Heard().CountPlays(name), 5) << name;
}

TEST_F(SoundManagerTest, ClickPlaysTheClickSound) {
  SoundManager& manager = Manager();
  manager.soundClick = Clip("Click", 0.1f);
  SoundManager::SoundVolume(0.5f);
  SoundManager::Click();
  manager.ClickBut();
  ASSERT_EQ(Heard().plays().size(), 2u);
  EXPECT_EQ(Heard().CountPlays("Click"), 2);
  // Both forms of the click go through the effects volume, which counts twice: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(Heard().plays()[1].volume, 0.25f);
}

TEST_F(SoundManagerTest, WithoutAManagerNothingPlaysAndNothingBreaks) {
  rt::AudioClipRef clip = Clip("Any");
  SoundManager::PlaySfx(clip);
  SoundManager::PlaySfx(clip, 1.0f);
  SoundManager::PlaySfx(std::vector<rt::AudioClipRef>{clip});
  SoundManager::PlayMusic(clip);
  SoundManager::PlayMusic(clip, 1.0f);
  SoundManager::Click();
  SoundManager::MusicVolume(1.0f);
  SoundManager::SoundVolume(1.0f);
  // The setters had nowhere to store the 1.0, so the getters answer 0.
  EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
  EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
  EXPECT_TRUE(Heard().plays().empty());
}

}  // namespace
