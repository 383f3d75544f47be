#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDeviceOpener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipRenderer.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "support/RuntimeFixture.h"

namespace {

using rt::AudioClip;
using rt::AudioClipRef;
using rt::AudioSource;
using rt::SilentAudioBackend;

class AudioTest : public testing_support::RuntimeFixture {
 protected:
  // With 0.1 s a frame, Frames(3) moves a playing clip on by 0.3 s; the expected times below rest
  // on this.
  AudioTest() { runtime->SetHeadlessFrameTime(0.1f); }

  // Fetched anew on each call, so it follows a change of backend. It dereferences the pointer, so
  // it may be used only while a silent backend is installed.
  SilentAudioBackend& heard() { return *runtime->System<rt::AudioSystem>().silent(); }
  AudioSource& Source(const std::string& name = "speaker") { return Object(name).AddComponent<AudioSource>(); }
  // Has a name and a length but no samples, which is enough for the recording backend.
  static AudioClipRef Clip(const std::string& name, float length) { return std::make_shared<AudioClip>(name, length); }
  // A clip with samples to mix: a plain tone.
  static AudioClipRef Tone(const std::string& name, float length) {
    rt::SoundSynth synth(length, 22050, 1u, true);
    synth.Add({.duration = length, .frequency = 330.0f});
    return std::make_shared<AudioClip>(name, synth.Finish(0.5f), synth.sampleRate());
  }
  // The same tone as Tone() makes, as bare samples. Repeated calls must give equal samples, since
  // a test compares a worker's result with its own.
  static std::vector<float> ToneSamples(float length) {
    rt::SoundSynth synth(length, 22050, 1u, true);
    synth.Add({.duration = length, .frequency = 330.0f});
    return synth.Finish(0.5f);
  }
  // Waits (a worker has the clip) until a delivery waits for the next frame; false after 20 s.
  static bool DeliveryWaits() {
    // Runs no frames, so the delivery stays in the queue and the caller can look at the clip
    // before it is handed over.
    for (int i = 0; i < 20000 && rt::MainThreadQueue::pendingCount() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return rt::MainThreadQueue::pendingCount() > 0;
  }
  // Runs frames until no clip is pending; false after 20 s.
  bool FramesUntilArrived() {
    // Sleeping alone would not do: the samples reach a clip at the start of a frame, so each round
    // runs one after giving the worker a millisecond.
    rt::AudioSystem& audio = runtime->System<rt::AudioSystem>();
    for (int i = 0; i < 20000 && audio.pendingClips() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frames(1);
    }
    return audio.pendingClips() == 0;
  }
};

// A sound asked for with off-thread rendering is pending with its final length at once, and
// its samples reach it only on the game thread at the start of a frame; music that played
// while it was pending starts on the device once they arrive.
TEST_F(AudioTest, AClipMadeOffTheGameThreadKeepsItsLengthAndArrivesAtAFrameStart) {
  rt::AudioSystem& audio = runtime->System<rt::AudioSystem>();
  audio.SetRenderOffThread(true);
  // The sample count has to be known when the clip is asked for, because the pending clip takes
  // its length from it: count divided by rate.
  const std::vector<float> expected = ToneSamples(1.5f);
  AudioClipRef clip = audio.RenderClip("theme", expected.size(), 22050, [] { return ToneSamples(1.5f); });
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->ready());
  EXPECT_TRUE(clip->samples().empty());
  EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(expected.size()) / 22050.0f);
  const float length = clip->length();

  AudioSource& music = Source();
  music.clip = clip;
  music.loop = true;
  music.Play();  // silent for now, and played as the game asked
  ASSERT_NE(heard().Current(music), nullptr);

  // From here the samples are made, so a clip that is still not ready shows that the hand-over,
  // not the rendering, is what is missing.
  ASSERT_TRUE(DeliveryWaits());
  EXPECT_FALSE(clip->ready()) << "made, but handed over only at the next frame";
  EXPECT_EQ(audio.pendingClips(), 1u);
  Frames(1);
  EXPECT_TRUE(clip->ready());
  EXPECT_EQ(clip->samples(), expected);
  EXPECT_FLOAT_EQ(clip->length(), length);
  EXPECT_EQ(audio.pendingClips(), 0u);
  EXPECT_EQ(heard().CountPlays("theme"), 1) << "the recording backend heard the start once";

  audio.SetRenderOffThread(false);
  // The maker returns 60 samples for a clip of 100, so 40 are added and the clip keeps the length
  // it announced.
  AudioClipRef now = audio.RenderClip("now", 100, 22050, [] { return std::vector<float>(60, 0.25f); });
  EXPECT_TRUE(now->ready()) << "made at once";
  EXPECT_EQ(now->samples().size(), 100u) << "padded to the length it was asked for";
}

// The worker makes clips in the order asked, those hurried first in the order hurried; and a
// runtime that ends while it works waits for the clip in hand, drops the rest and hands
// nothing to the next runtime.
TEST_F(AudioTest, TheWorkerMakesHurriedClipsFirstAndStopsCleanlyWithTheRuntime) {
  rt::AudioSystem& audio = runtime->System<rt::AudioSystem>();
  audio.SetRenderOffThread(true);
  std::mutex gate;
  std::unique_lock<std::mutex> held(gate);
  std::mutex orderLock;
  std::vector<std::string> order;
  std::atomic<bool> firstStarted{false};
  auto maker = [&](const std::string& name) {
    return [&, name] {
      if (name == "first") {
        firstStarted = true;
        std::lock_guard wait(gate);  // held by the test until everything is queued
      }
      std::lock_guard lock(orderLock);
      order.push_back(name);
      return std::vector<float>(10, 0.1f);
    };
  };
  AudioClipRef first = audio.RenderClip("first", 10, 22050, maker("first"));
  while (!firstStarted) std::this_thread::yield();
  std::vector<AudioClipRef> clips;
  for (const char* name : {"a", "b", "c", "d"}) clips.push_back(audio.RenderClip(name, 10, 22050, maker(name)));
  audio.Hurry(*clips[3]);
  audio.Hurry(*clips[1]);
  audio.Hurry(*clips[3]);  // hurried already: stays where it is
  audio.Hurry(*first);     // in hand: nothing to move
  EXPECT_EQ(audio.pendingClips(), 5u);
  held.unlock();
  ASSERT_TRUE(FramesUntilArrived());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "d", "b", "a", "c"}));
  for (const AudioClipRef& clip : clips) EXPECT_TRUE(clip->ready()) << clip->name();

  // The clip in hand is finished only once the waiting work has been let go (the second
  // clip's call is released with it), so the worker cannot take a second clip before the
  // runtime stops it, however the threads are scheduled.
  std::mutex droppedLock;
  std::condition_variable droppedSignal;
  bool dropped = false;
  std::shared_ptr<void> sentinel(nullptr, [&](void*) {
    std::lock_guard lock(droppedLock);
    dropped = true;
    droppedSignal.notify_all();
  });
  std::atomic<int> made{0};
  std::atomic<bool> inHand{false};
  std::vector<AudioClipRef> late;
  late.push_back(audio.RenderClip("late", 10, 22050, [&] {
    inHand = true;
    std::unique_lock lock(droppedLock);
    // A bound, so a renderer that makes the waiting work instead of dropping it fails below
    // instead of hanging.
    droppedSignal.wait_for(lock, std::chrono::seconds(20), [&] { return dropped; });
    ++made;
    return std::vector<float>(10, 0.1f);
  }));
  for (int i = 1; i < 20; ++i)
    late.push_back(audio.RenderClip("late", 10, 22050, [&made, held = i == 1 ? sentinel : nullptr] {
      ++made;
      return std::vector<float>(10, 0.1f);
    }));
  sentinel.reset();  // the second clip's call holds the last copy
  while (!inHand) std::this_thread::yield();
  runtime.reset();  // waits for the clip in hand
  EXPECT_TRUE(dropped);
  EXPECT_EQ(made, 1) << "the waiting clips are dropped";
  for (const AudioClipRef& clip : late) EXPECT_FALSE(clip->ready());
  runtime = std::make_unique<rt::Runtime>();
  EXPECT_EQ(rt::MainThreadQueue::pendingCount(), 0u);
  Frames(1);
  for (const AudioClipRef& clip : late) EXPECT_FALSE(clip->ready()) << "nothing reaches the next runtime";
}

TEST_F(AudioTest, OneShotsAreRecordedAtSourceVolumeTimesScaleAndSilentWhenMuted) {
  // heard is the product of volume and scale, 0 when muted and at most 1: 0.5 x 0.5 gives 0.25,
  // while 0.5 x 4 gives 2 and is cut to 1.
  struct Case {
    float volume;
    bool mute;
    float scale;
    float heard;
  };
  const Case cases[] = {
      {1.0f, false, 1.0f, 1.0f}, {0.5f, false, 0.5f, 0.25f}, {0.8f, false, 0.0f, 0.0f},
      {0.8f, true, 1.0f, 0.0f},  {0.5f, false, 4.0f, 1.0f},  // the device cannot go past full
  };
  AudioSource& fx = Source();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " mute " << c.mute << " scale " << c.scale);
    // Empties the record so that the single play checked below belongs to this case.
    heard().Clear();
    fx.SetVolume(c.volume);
    fx.SetMute(c.mute);
    fx.PlayOneShot(Clip("hit", 0.2f), c.scale);
    // A null clip leaves no record, whereas a play at volume 0 does, hence exactly one play in
    // each case.
    fx.PlayOneShot(nullptr, c.scale);
    ASSERT_EQ(heard().plays().size(), 1u);
    const auto& play = heard().plays()[0];
    EXPECT_EQ(play.clip, "hit");
    EXPECT_FLOAT_EQ(play.volume, c.heard);
    EXPECT_TRUE(play.oneShot);
    EXPECT_FALSE(play.loop);
  }
  EXPECT_FALSE(fx.isPlaying()) << "a one-shot is not the source's clip";
}

// A headless run of hours plays sounds all the time: the record keeps the latest plays, in
// order and none missing among them, and stays within its bound.
TEST_F(AudioTest, TheRecordOfPlaysKeepsTheLatestWithinItsBound) {
  AudioSource& fx = Source();
  AudioClipRef clip = Clip("hit", 0.2f);
  constexpr int kPlays = 5 * static_cast<int>(SilentAudioBackend::kKeptPlays) + 7;
  size_t most = 0;
  for (int i = 1; i <= kPlays; ++i) {
    // The volume serves as a serial number: play i is recorded at i / kPlays, so a gap or a swap
    // in the record shows.
    fx.SetVolume(static_cast<float>(i) / kPlays);
    fx.PlayOneShot(clip);
    // The peak is taken after each play, since a look at the end alone would miss a record that
    // had grown too long and was trimmed later.
    most = std::max(most, heard().plays().size());
  }
  EXPECT_LE(most, 2 * SilentAudioBackend::kKeptPlays);
  // Counts the plays dropped from the record as well.
  EXPECT_EQ(heard().playCount(), kPlays);
  const auto& plays = heard().plays();
  ASSERT_GE(plays.size(), SilentAudioBackend::kKeptPlays);
  // The number of the oldest play still kept: with 10 plays and 3 kept it would be 10 - 3 + 1 = 8.
  const int first = kPlays - static_cast<int>(plays.size()) + 1;
  for (size_t k = 0; k < plays.size(); ++k)
    ASSERT_FLOAT_EQ(plays[k].volume, static_cast<float>(first + static_cast<int>(k)) / kPlays) << k;
}

TEST_F(AudioTest, PlayRecordsTheLoopFlagAndAMutedClipKeepsRunning) {
  AudioSource& music = Source("music");
  music.clip = Clip("theme", 10.0f);
  music.loop = true;
  music.SetVolume(0.5f);
  music.Play();

  ASSERT_EQ(heard().plays().size(), 1u);
  EXPECT_EQ(heard().plays()[0].clip, "theme");
  EXPECT_FLOAT_EQ(heard().plays()[0].volume, 0.5f);
  EXPECT_FALSE(heard().plays()[0].oneShot);
  EXPECT_TRUE(heard().plays()[0].loop);

  music.SetMute(true);
  Frames(3);
  // Muting lowers the volume to 0 but leaves the clip current, so its time runs on through the
  // three frames.
  ASSERT_NE(heard().Current(music), nullptr);
  EXPECT_FLOAT_EQ(heard().Current(music)->volume, 0.0f);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.3f, 1e-4f);

  music.SetMute(false);
  music.SetVolume(0.8f);
  EXPECT_FLOAT_EQ(heard().Current(music)->volume, 0.8f);
  EXPECT_EQ(heard().plays().size(), 1u) << "unmuting resumes, it does not start again";

  music.Play();
  EXPECT_FLOAT_EQ(music.time(), 0.0f) << "Play starts from the beginning";
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(heard().Current(music), nullptr);
}

TEST_F(AudioTest, ClipThatDoesNotLoopStopsAfterItsLengthAndALoopWraps) {
  AudioSource& once = Source("once");
  once.clip = Clip("jingle", 0.45f);
  AudioSource& looped = Source("looped");
  looped.clip = Clip("bed", 0.45f);
  looped.loop = true;
  once.Play();
  looped.Play();

  Frames(4);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.4f, 1e-4f);
  // The fifth frame reaches 0.5 s, past the 0.45 s length: one source stops and goes back to 0,
  // the other wraps to 0.05 s.
  Frames(1);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_FLOAT_EQ(once.time(), 0.0f);
  EXPECT_EQ(heard().Current(once), nullptr) << "the backend is told the clip ended";
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 0.05f, 1e-4f);
}

TEST_F(AudioTest, SourcesFollowUnscaledTime) {
  // Paused and doubled game time must both give the same 0.3 s after three frames.
  for (float scale : {0.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    rt::Time::SetTimeScale(scale);
    AudioSource& music = Source();
    music.clip = Clip("theme", 10.0f);
    music.Play();
    Frames(3);
    EXPECT_NEAR(music.time(), 0.3f, 1e-4f);
  }
}

TEST_F(AudioTest, DeactivatingDisablingOrDestroyingStopsTheClip) {
  enum class Way { Deactivate, Disable, Destroy };
  for (Way way : {Way::Deactivate, Way::Disable, Way::Destroy}) {
    SCOPED_TRACE(static_cast<int>(way));
    AudioSource& music = Source();
    music.clip = Clip("theme", 10.0f);
    music.loop = true;
    music.Play();
    Frames(1);
    ASSERT_NE(heard().Current(music), nullptr);
    if (way == Way::Deactivate) music.gameObject().SetActive(false);
    if (way == Way::Disable) music.SetEnabled(false);
    if (way == Way::Destroy) runtime->Destroy(music.gameObject());
    Frames(1);  // a destroyed source is released at the end of the frame
    EXPECT_EQ(heard().Current(music), nullptr);
    // After Destroy the source is gone, so its own state is read only for the other two ways.
    if (way != Way::Destroy) {
      EXPECT_FALSE(music.isPlaying());
      EXPECT_FLOAT_EQ(music.time(), 0.0f);
    }
  }
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEachActivation) {
  rt::GameObject& speaker = Object("speaker");
  // Activation waits until EndConstruction, which leaves time to set the clip and playOnAwake on
  // the new source; the first play starts there.
  runtime->BeginConstruction();
  AudioSource& music = speaker.AddComponent<AudioSource>();
  music.clip = Clip("theme", 10.0f);
  music.loop = true;
  music.playOnAwake = true;
  EXPECT_TRUE(heard().plays().empty()) << "nothing plays before the object is set up";
  runtime->EndConstruction();
  EXPECT_TRUE(music.isPlaying());

  speaker.SetActive(false);
  speaker.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  // One play from the end of construction and one from the second activation.
  EXPECT_EQ(heard().CountPlays("theme"), 2);
}

TEST_F(AudioTest, AnInactiveSourcePlaysNothingAndSaysSoOnce) {
  AudioSource& fx = Source();
  fx.clip = Clip("theme", 1.0f);
  fx.gameObject().SetActive(false);
  fx.Play();
  fx.PlayOneShot(Clip("hit", 0.1f));
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(heard().plays().empty());
  // Play and PlayOneShot were both refused, but they share one warning.
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 1);
}

TEST_F(AudioTest, ANewBackendPicksUpTheMusicThatPlays) {
  AudioSource& music = Source();
  music.clip = Clip("theme", 10.0f);
  music.loop = true;
  music.SetVolume(0.5f);
  music.Play();
  // Changed in mid-play: the system has to tell the new backend what is playing, because the
  // source does not call Play again.
  runtime->System<rt::AudioSystem>().SetBackend(std::make_unique<SilentAudioBackend>());
  ASSERT_NE(heard().Current(music), nullptr);
  EXPECT_EQ(heard().Current(music)->clip, "theme");
  EXPECT_FLOAT_EQ(heard().Current(music)->volume, 0.5f);

  runtime->System<rt::AudioSystem>().SetBackend(nullptr);
  ASSERT_NE(runtime->System<rt::AudioSystem>().silent(), nullptr) << "no device backend means silent";
}

// SDL's dummy driver consumes sound without hardware, so the device path runs in CI: the
// device's thread pulls the mix from the backend's bus while the game starts and stops voices.
TEST_F(AudioTest, MixerBackendPlaysOnTheDummyDevice) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  auto backend = rt::MixerAudioBackend::Create();
  ASSERT_NE(backend, nullptr) << "the dummy driver always opens";
  rt::AudioSystem& audio = runtime->System<rt::AudioSystem>();
  audio.SetBackend(std::move(backend));
  auto& mixer = dynamic_cast<rt::MixerAudioBackend&>(audio.backend());
  AudioSource& music = Source();
  music.clip = Tone("theme", 2.0f);
  music.loop = true;
  music.Play();
  music.PlayOneShot(Tone("drone", 60.0f), 0.5f);  // outlasts the test
  music.PlayOneShot(std::make_shared<AudioClip>("empty", 0.2f));  // no samples: nothing to mix
  EXPECT_EQ(mixer.voices(), 2u);
  music.SetMute(true);
  Frames(3);
  EXPECT_EQ(mixer.voices(), 2u) << "muted music runs on silently";
  music.Play();  // restarts: still one voice for the source
  EXPECT_EQ(mixer.voices(), 2u);
  music.Stop();
  EXPECT_EQ(mixer.voices(), 1u);

  // Off the game thread: a pending clip plays nothing, music asked for while it was pending
  // starts once it arrives, and an effect arrived plays.
  audio.SetRenderOffThread(true);
  AudioSource& later = Source("later");
  later.clip = audio.RenderClip("theme", ToneSamples(2.0f).size(), 22050, [] { return ToneSamples(2.0f); });
  later.loop = true;
  AudioClipRef effect = audio.RenderClip("click", ToneSamples(0.5f).size(), 22050, [] { return ToneSamples(0.5f); });
  later.Play();
  later.PlayOneShot(effect);
  EXPECT_EQ(mixer.voices(), 1u) << "nothing to play yet";
  ASSERT_TRUE(FramesUntilArrived());
  EXPECT_EQ(mixer.voices(), 2u) << "the music started on arrival";
  later.PlayOneShot(effect);
  EXPECT_EQ(mixer.voices(), 3u);
  audio.SetBackend(nullptr);  // closes the device

  if (saved)
    setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

// The device looked for off the game thread: the opener hands over what it found once, logged
// on the taker's thread, and a driver that finds no device leaves the game silent.
TEST_F(AudioTest, TheDeviceOpenerHandsOverTheDeviceItFoundOnceOrNoneWhenThereIsNone) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  struct Case {
    const char* driver;
    bool opens;
  };
  for (const Case& c : {Case{"dummy", true}, Case{"no such driver", false}}) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    rt::Log::Clear();
    {
      rt::AudioDeviceOpener opener;
      opener.Wait();
      ASSERT_TRUE(opener.done()) << c.driver;
      std::unique_ptr<rt::AudioBackend> backend = opener.Take();
      EXPECT_EQ(backend != nullptr, c.opens) << c.driver;
      EXPECT_EQ(opener.Take(), nullptr) << "handed over once";
      auto said = [](rt::LogLevel level, std::string_view fragment) {
        return std::count_if(rt::Log::Lines().begin(), rt::Log::Lines().end(), [&](const rt::LogLine& line) {
          return line.level == level && line.text.find(fragment) != std::string::npos;
        });
      };
      EXPECT_EQ(said(rt::LogLevel::Info, "Audio: "), c.opens ? 1 : 0) << c.driver;
      // The silence is said once per run (a test before may have said it).
      EXPECT_LE(said(rt::LogLevel::Warning, "running silent"), c.opens ? 0 : 1) << c.driver;
      runtime->System<rt::AudioSystem>().SetBackend(std::move(backend));
      Frames(2);
      runtime->System<rt::AudioSystem>().SetBackend(nullptr);  // closes the device
    }
    // An opener not asked for its device closes it.
    rt::AudioDeviceOpener().Wait();
  }
  if (saved)
    setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
