/*
 * Drives a GameManager through the ends and interruptions of a level and checks what it
 * broadcasts, what it saves and what it leaves alone. Recording listeners write each callback,
 * with the state at that moment, into one shared journal, so the order of calls and the state
 * change before them are both visible. Progress goes through GlobalValue to whichever store is
 * current: the fixture's memory store, or a file for the damage test. Further tests cover the
 * listener and enemy lists, including reused addresses, and the keyboard shortcuts that reload,
 * erase or unlock.
 */
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/SoundManager.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelWave.h"
#include "game/level/RecordingListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/store/SqliteStore.h"

namespace {

using testing_support::RecordingListener;
using State = GameManager::GameState;
using Journal = std::vector<std::string>;

class GameManagerTest : public testing_support::FreshSaveFixture {
 protected:
  // Each call makes another manager, which the tests use to get one that has not yet ended a
  // level.
  GameManager& Manager() { return Object("GameManager").AddComponent<GameManager>(); }
  RecordingListener& Listener(const std::string& tag) {
    return Object(tag).AddComponent<RecordingListener>(&journal, tag);
  }

  // Shared by pointer with the listeners. An entry reads tag, call, state: "A:IPlay@Playing" means
  // A's IPlay ran when the manager was already in Playing.
  Journal journal;
};

TEST_F(GameManagerTest, ALevelGoesFromMenuThroughStartGameToSuccessOnce) {
  GameManager& manager = Manager();
  SoundManager& sound = Object("Sound").AddComponent<SoundManager>();
  RecordingListener& early = Listener("A");
  manager.AddListener(&early);  // registered before the start, then found again by the search
  Listener("B");
  // Inactive, so the search made by StartGame passes it over and no "Hidden" entry appears in the
  // journal.
  Listener("Hidden").gameObject().SetActive(false);
  EXPECT_EQ(manager.State, State::Menu);

  manager.StartGame();
  EXPECT_EQ(manager.State, State::Playing);
  // A is called twice, once for its own registration and once for being found, so a listener has
  // to bear a repeated IPlay.
  EXPECT_EQ(journal, (Journal{"A:IPlay@Playing", "A:IPlay@Playing", "B:IPlay@Playing"}));

  journal.clear();
  GlobalValue::Run().levelPlaying = 2;
  manager.levelStarGot = 2;
  // Set away from 1 so that the reset done by Victory can be seen.
  rt::Time::SetTimeScale(2.0f);
  manager.Victory();
  EXPECT_EQ(manager.State, State::Success);
  EXPECT_EQ(journal, (Journal{"A:ISuccess@Success", "A:ISuccess@Success", "B:ISuccess@Success"}));
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  EXPECT_TRUE(sound.musicAudio->mute());
  EXPECT_EQ(GlobalValue::LevelPass(), 2);
  EXPECT_EQ(GlobalValue::LevelStar(2), 2);

  // A second win changes nothing at all.
  journal.clear();
  // Time and music are both put out of their end-of-level values, so a repeated Victory that still
  // did its work would show in either.
  rt::Time::SetTimeScale(2.0f);
  sound.PauseMusic(false);
  manager.Victory();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(rt::Time::timeScale(), 2.0f);
  EXPECT_FALSE(sound.musicAudio->mute());
}

TEST_F(GameManagerTest, GameOverRepeatedOnlyResetsTimeAndMutesAndALaterVictoryIsRefused) {
  GameManager& manager = Manager();
  SoundManager& sound = Object("Sound").AddComponent<SoundManager>();
  Listener("A");
  manager.StartGame();
  journal.clear();

  // Starts from stopped time, which shows that GameOver sets the scale to 1 rather than only
  // slowing a fast one.
  rt::Time::SetTimeScale(0.0f);
  manager.GameOver();
  EXPECT_EQ(manager.State, State::GameOver);
  EXPECT_EQ(journal, (Journal{"A:IGameOver@GameOver"}));
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  EXPECT_TRUE(sound.musicAudio->mute());
  EXPECT_FALSE(store.HasKey("LevelReached")) << "no progress is saved on game over";
  EXPECT_FALSE(store.HasKey("LevelStars1"));

  rt::Time::SetTimeScale(2.0f);
  sound.PauseMusic(false);
  // The second call still resets time and mutes, but the journal stays at one entry: the broadcast
  // belongs to the first change into GameOver.
  manager.GameOver();
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  EXPECT_TRUE(sound.musicAudio->mute());

  // The last enemy gone after the fall: the level stays lost and nothing is saved.
  manager.Victory();
  EXPECT_EQ(manager.State, State::GameOver);
  EXPECT_EQ(journal.size(), 1u) << "no ISuccess after the fall";
  EXPECT_FALSE(store.HasKey("LevelReached"));
  EXPECT_FALSE(store.HasKey("LevelStars1"));
}

TEST_F(GameManagerTest, PauseAndUnPauseBroadcastWhateverTheState) {
  GameManager& manager = Manager();
  manager.AddListener(&Listener("A"));
  // Called straight from Menu, with no StartGame before it. UnPause then sets Playing instead of
  // going back to Menu.
  manager.Gamepause();
  manager.UnPause();
  manager.Gamepause();
  EXPECT_EQ(manager.State, State::Pause);
  EXPECT_EQ(journal, (Journal{"A:IPause@Pause", "A:IUnPause@Playing", "A:IPause@Pause"}));
}

TEST_F(GameManagerTest, AWinThenAFatalHitEndsInGameOverWithoutASoundManager) {
  GameManager& manager = Manager();
  manager.Victory();
  EXPECT_EQ(manager.State, State::Success);
  // The two ends are not symmetric: GameOver is accepted after Success, while Victory after
  // GameOver is refused. Neither call may depend on a SoundManager, as none exists here.
  manager.GameOver();
  EXPECT_EQ(manager.State, State::GameOver);
}

TEST_F(GameManagerTest, LevelPassOnlyRises) {
  struct Case {
    int passedBefore;
    int levelWon;
    int passedAfter;
  };
  // The stored number is the highest level won: with 5 passed, winning 3 leaves 5 and winning 6
  // gives 6. The last row is the very first win, from 0 to 1.
  for (const Case& c : {Case{5, 3, 5}, Case{5, 5, 5}, Case{5, 6, 6}, Case{0, 1, 1}}) {
    GlobalValue::LevelPass(c.passedBefore);
    GlobalValue::Run().levelPlaying = c.levelWon;
    // A new manager for each row, because one that has already won ignores a further Victory.
    Manager().Victory();
    EXPECT_EQ(GlobalValue::LevelPass(), c.passedAfter) << "passed " << c.passedBefore << ", won " << c.levelWon;
  }
}

TEST_F(GameManagerTest, ADamagedSaveGetsBackTheProgressOfTheLastLevelEnd) {
  std::string folder = (std::filesystem::temp_directory_path() / "fortress-level-end-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/save.db";
  // The damage is expected to produce log lines. They are still recorded with the echo off, as the
  // check for "is restored" relies on them.
  rt::Log::SetEcho(false);
  {
    std::unique_ptr<rt::SqliteStore> file = rt::SqliteStore::Open(path);
    ASSERT_NE(file, nullptr);
    rt::Store::SetCurrent(file.get());
    GlobalValue::Run().levelPlaying = 3;
    GameManager& won = Manager();
    won.levelStarGot = 2;
    won.Victory();
    // Saved after the win but before the GameOver below, so only the copy made by the lost level
    // can hold 777.
    GlobalValue::SavedCoins(777);
    // A lost level keeps a copy too: the coins it brought stay.
    Manager().GameOver();
    GlobalValue::SavedCoins(999);  // won after the last level end, then lost with the damage
    // The current store must stop pointing at the file store before the block ends and destroys
    // it. Leaving the block also releases the file before it is overwritten.
    rt::Store::SetCurrent(&store);
  }
  {
    // Truncating first replaces the whole content, so nothing of the old database remains in this
    // file and the values read below must come from the kept copy.
    std::ofstream damage(path, std::ios::binary | std::ios::trunc);
    damage << std::string(4096, 'x');
  }
  {
    std::unique_ptr<rt::SqliteStore> file = rt::SqliteStore::Open(path);
    ASSERT_NE(file, nullptr);
    rt::Store::SetCurrent(file.get());
    // The win's level and stars come back together with the 777 coins of the later level end; the
    // 999 written after it does not.
    EXPECT_EQ(GlobalValue::LevelPass(), 3);
    EXPECT_EQ(GlobalValue::LevelStar(3), 2);
    EXPECT_EQ(GlobalValue::SavedCoins(), 777);
    rt::Store::SetCurrent(&store);
  }
  EXPECT_TRUE(rt::Log::Contains("is restored"));
  std::filesystem::remove_all(folder);
}

TEST_F(GameManagerTest, TheStoredStarsAreThoseOfTheLatestWin) {
  GlobalValue::Run().levelPlaying = 4;
  GameManager& first = Manager();
  first.levelStarGot = 3;
  first.Victory();
  EXPECT_EQ(GlobalValue::LevelStar(4), 3);

  GameManager& replay = Manager();
  replay.levelStarGot = 1;
  // Unlike the passed level, stars are overwritten even by a worse result: 3 becomes 1.
  replay.Victory();
  EXPECT_EQ(GlobalValue::LevelStar(4), 1);
}

TEST_F(GameManagerTest, TakesTheLevelsStartingExperienceAtTheEndOfTheFirstFrame) {
  rt::GameObject& setupObject = Object("GameLevelSetup");
  GameLevelSetup& setup = setupObject.AddComponent<GameLevelSetup>();
  rt::GameObject& levelObject = runtime->CreateObject("Level 1", &setupObject.transform());
  LevelWave& level = levelObject.AddComponent<LevelWave>();
  level.defaultExp = 50;
  setup.levelWaves.emplace_back(level);

  GameManager& manager = Manager();
  // Before its first frame the manager holds 9999, the same number the level table gives when it
  // has no entry.
  EXPECT_EQ(manager.currentExp, 9999);
  Frames(1);
  EXPECT_EQ(manager.currentExp, 50);
  manager.AddExp(25, nullptr);
  EXPECT_EQ(manager.currentExp, 75);

  // With the level table gone, the next manager has nothing to read and keeps its 9999 through two
  // frames.
  runtime->Destroy(setupObject);
  GameManager& bare = Manager();
  Frames(2);
  EXPECT_EQ(bare.currentExp, 9999) << "without level definitions";
}

TEST_F(GameManagerTest, ListenerAndEnemyRegistries) {
  GameManager& manager = Manager();
  RecordingListener& a = Listener("A");
  RecordingListener& gone = Listener("Gone");
  manager.AddListener(&a);
  manager.AddListener(&a);
  manager.AddListener(&gone);
  // Three calls, two entries: adding A again while it is listed has no effect.
  EXPECT_EQ(manager.listeners.size(), 2u);
  // Destroyed without being removed first, so the broadcast that follows meets an entry whose
  // listener no longer exists.
  runtime->Destroy(gone.gameObject());
  manager.Gamepause();
  EXPECT_EQ(journal, (Journal{"A:IPause@Pause"})) << "a listener that is gone is skipped";
  manager.RemoveListener(&a);
  manager.UnPause();
  EXPECT_EQ(journal.size(), 1u);

  rt::GameObject& enemy = Object("Enemy");
  rt::GameObject& other = Object("Other");
  manager.RigisterEnemy(enemy);
  manager.RigisterEnemy(other);
  // Enemies, unlike listeners, may be listed twice. The list is enemy, other, enemy, and one
  // removal takes the first, leaving other, enemy.
  manager.RigisterEnemy(enemy);
  manager.RemoveEnemy(enemy);
  EXPECT_EQ(manager.EnemyAlive(), 2);
  EXPECT_EQ(manager.enemyAlives.front().Get(), &other) << "the first entry goes";
  manager.RemoveEnemy(enemy);
  // The enemy is no longer listed at this second call, which therefore changes nothing and leaves
  // "Other" as the one alive.
  manager.RemoveEnemy(enemy);
  EXPECT_EQ(manager.EnemyAlive(), 1);
}

// Regression: listeners that registered and were destroyed without removing themselves
// (thrown projectiles do) stayed listed, so a long level's list grew without end.
TEST_F(GameManagerTest, GoneListenersDoNotPileUpInTheList) {
  GameManager& manager = Manager();
  RecordingListener& stays = Listener("Stays");
  manager.AddListener(&stays);
  for (int i = 0; i < 20; ++i) {
    RecordingListener& passing = Listener("Passing");
    manager.AddListener(&passing);
    runtime->Destroy(passing.gameObject());
    // Lets each destruction finish before the next listener is added, so every round starts with a
    // listener that is really gone.
    Frames(1);
  }
  RecordingListener& last = Listener("Last");
  manager.AddListener(&last);
  // Of 22 registrations the two living ones remain once "Last" has been added; the twenty passing
  // ones have been dropped.
  EXPECT_EQ(manager.listeners.size(), 2u);
  manager.Gamepause();
  EXPECT_EQ(journal, (Journal{"Stays:IPause@Pause", "Last:IPause@Pause"})) << "the living keep their order";
}

// A listener that always lives at the same address: each one is made in one static slot, so
// a listener made after a released one takes its place whatever the allocator (a sanitizer's
// quarantine never hands a freed address back).
class SameAddressListener : public RecordingListener {
 public:
  using RecordingListener::RecordingListener;
  // Being a class-level operator, it is used by a plain new of this type. The flag guards the
  // slot: a second live object would be built over the first.
  static void* operator new(size_t size) {
    EXPECT_LE(size, sizeof(slot));
    EXPECT_FALSE(slotTaken) << "one at a time";
    slotTaken = true;
    return slot;
  }
  // The memory is static, so releasing it means no more than marking the slot free for the next
  // object.
  static void operator delete(void*) { slotTaken = false; }

 private:
  // Aligned for any ordinary type, with 64 bytes beyond the base class as room for the derived
  // object; operator new checks that it fits.
  alignas(std::max_align_t) static inline unsigned char slot[sizeof(RecordingListener) + 64];
  static inline bool slotTaken = false;
};

// Regression: entries of gone listeners stay in the list, and the identity test compared
// addresses only, so a listener created where a gone one had lived was taken as listed.
TEST_F(GameManagerTest, AGoneListenersEntryDoesNotHideANewListenerAtTheSameAddress) {
  GameManager& manager = Manager();
  auto& gone = Object("Gone").AddComponent<SameAddressListener>(&journal, "Gone");
  manager.AddListener(&gone);
  // Kept as the interface pointer, the form in which listeners are registered, and taken before
  // the destruction because the reference may not be used afterwards.
  const IListener* address = &gone;
  runtime->Destroy(gone.gameObject());
  Frames(1);  // its memory is released at the end of the frame
  auto& fresh = Object("Fresh").AddComponent<SameAddressListener>(&journal, "Fresh");
  // The precondition of the whole test: without an equal address the checks below would pass
  // without proving anything.
  ASSERT_EQ(static_cast<const IListener*>(&fresh), address);
  manager.AddListener(&fresh);
  manager.Gamepause();
  EXPECT_EQ(journal, (Journal{"Fresh:IPause@Pause"}));
  journal.clear();
  manager.RemoveListener(&fresh);
  manager.UnPause();
  EXPECT_TRUE(journal.empty()) << "the removal took the stale entry instead";
}

// ---- Developer shortcuts ------------------------------------------------------------------

struct ShortcutCase {
  // Also becomes the test's name suffix, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  std::vector<rt::Key> keys;
  const char* sceneAfter;
  int levelBuilds;  // builds of the level scene, the first load included
  // Whether the save was wiped, judged by the coins: 5 if kept, 200, the value read from an empty
  // store, if wiped.
  bool erased;
  int levelPassAfter;
};

class GameManagerShortcutTest : public testing_support::FreshSaveFixture,
                                public testing::WithParamInterface<ShortcutCase> {};

TEST_P(GameManagerShortcutTest, ReloadsAndErasesAsTheKeysSay) {
  const ShortcutCase& c = GetParam();
  int levelBuilds = 0;
  runtime->RegisterScene("Splash", [](rt::Runtime&) {});
  runtime->RegisterScene("Playing", [&](rt::Runtime& r) {
    ++levelBuilds;
    r.CreateObject("GameManager").AddComponent<GameManager>();
  });
  runtime->LoadScene("Playing");
  // A marker in the save, chosen to differ from the 200 that an empty store yields.
  store.SetInt("Coins", 5);
  Frames(1);

  // All keys go down before a single frame runs, so Control and the letter are seen together.
  for (rt::Key key : c.keys) input.PressKey(key);
  Frames(1);
  EXPECT_EQ(runtime->activeScene().name, c.sceneAfter);
  EXPECT_EQ(levelBuilds, c.levelBuilds);
  EXPECT_EQ(GlobalValue::SavedCoins(), c.erased ? 200 : 5);
  // For Ctrl+U the 9999 is there although the coins were wiped, so the unlock has to be written
  // after the erasing.
  EXPECT_EQ(GlobalValue::LevelPass(), c.levelPassAfter);
}

// R alone reloads and keeps the save, and Control adds the wipe. Ctrl+U leaves for "Splash", so
// the level scene is built just once. U alone and Control alone must do nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, GameManagerShortcutTest,
    testing::Values(ShortcutCase{"R", {rt::Key::R}, "Playing", 2, false, 0},
                    ShortcutCase{"CtrlR", {rt::Key::LeftControl, rt::Key::R}, "Playing", 2, true, 0},
                    ShortcutCase{"CtrlU", {rt::Key::LeftControl, rt::Key::U}, "Splash", 1, true, 9999},
                    ShortcutCase{"UAlone", {rt::Key::U}, "Playing", 1, false, 0},
                    ShortcutCase{"CtrlAlone", {rt::Key::LeftControl}, "Playing", 1, false, 0}),
    [](const testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

}  // namespace
