#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/MemoryStore.h"

namespace rt {
class GameObject;
class Runtime;
}  // namespace rt
class AffectZone;
class AffectZoneButton;
class Enemy;
class TheFortrest;
namespace rt {
class Template;
}

namespace bench {

/// The heaviest level the game can have, built from the real game: the level scene
/// "Playing" with its HUD, fortress, spawner, battlefield and powers, `archers` archers on
/// the fortress's towers (the two the level places, more of the same template beside them,
/// of every archer type of the economy), and `enemies` enemies of the whole roster made from
/// their templates and sent at the fortress: the spawner's kinds, and the minions each
/// shaman has called (two each, counted among the `enemies`).
///
/// The fight is held at its peak the way a player would hold it: the double-arrow and the
/// freeze-arrow boosts run, the archers shoot as fast as their reload allows, and the poison
/// spell is cast again on the zone slot in the crowd each time it ends (a press of its button
/// and a tap on the slot, through the level's own input). So about two hundred arrows fly at
/// any time, enemies are frozen by arrows and poisoned by the zone, damage numbers float and
/// health bars follow the struck.
///
/// Everyone is made to last (health far beyond what they take) and the enemies' blows take a
/// thousandth of a point, so the fight goes on unchanged as long as the benchmark runs.
/// Headless, with an in-memory save; frames of 1/60 s.
///
/// That is the held fight (Fight::Held): slow arrows on long arcs, fast reloads, leaders
/// taken back before they reach the fortress, nobody dying. The real fight (Fight::Real)
/// plays the game's own: the archers' own arrow speed, gravity and reload; the enemies walk
/// up to the fortress and strike, throw and shoot at it (its health made to last); an enemy
/// dies at the pace of the hardest wave of the shipped levels, through the game's damage (its
/// coins go to the store), and one of its kind comes in at a spawn point in its place, so the
/// count holds; one that has struck at the walls for a few seconds is taken back to a spawn
/// point, so the field stays spread as in play; the three spells are cast in turn, each on the slot with the most enemies,
/// as the one before ends; the double arrow runs throughout and the freeze and poison arrows
/// take turns.
class LevelScenario {
 public:
  enum class Fight { Held, Real };

  /// What is on the field at one moment.
  struct Census {
    /// Enemies alive of the ones the scenario made (the spawner's and the shamans' minions).
    int enemies = 0;
    int minions = 0;
    int archers = 0;
    /// Arrows of the archers still flying: loosed, and neither stuck nor fallen.
    int arrowsInFlight = 0;
    /// Enemies under a status effect now (a lightning stun counts as frozen).
    int frozen = 0;
    int poisoned = 0;
    /// A spell's zone works (cast and armed).
    bool zoneWorking = false;
    /// Both boosts run (held); the double arrow and one of the other two (real).
    bool boostsRunning = false;
  };

  /// What the real fight did while measured: deaths, arrivals, the spells and arrow boosts
  /// begun (by kind), and the fortress's health taken.
  struct Events {
    long long deaths = 0;
    long long spawns = 0;
    int casts[3] = {0, 0, 0};
    int boosts[3] = {0, 0, 0};
    double fortressDamage = 0.0;
    /// Deaths whose coins reached the store.
    long long coinedDeaths = 0;
  };

  /// What the measured frames held, frame by frame (Tally of each Census).
  struct Record {
    long long frames = 0;
    long long arrows = 0;
    int fewestArrows = 1 << 30;
    int fewestEnemies = 1 << 30;
    int fewestArchers = 1 << 30;
    long long framesWithZone = 0;
    long long framesWithBoosts = 0;
    long long framesWithFrozen = 0;
    long long framesWithPoisoned = 0;
    long long frozen = 0;
    long long poisoned = 0;

    void Tally(const Census& census);
    double meanArrows() const { return frames > 0 ? static_cast<double>(arrows) / static_cast<double>(frames) : 0.0; }
  };

  /// Fewest arrows that must be in flight on average over the measured frames, and at any
  /// one frame (volleys come and go).
  static constexpr double kMeanArrows = 190.0;
  static constexpr int kFewestArrows = 140;
  /// Share of the measured frames that must show a zone working and enemies frozen and
  /// poisoned (the spell is cast again one frame after it ends; arrows freeze by chance).
  static constexpr double kMostlyShare = 0.9;
  /// Frames from the end of a zone to the next cast's zone working (the button, the tap's
  /// press, a physics step and a frame).
  static constexpr double kRecastFrames = 4.0;

  explicit LevelScenario(int enemies, int archers = 30, Fight fight = Fight::Held);
  ~LevelScenario();
  LevelScenario(const LevelScenario&) = delete;
  LevelScenario& operator=(const LevelScenario&) = delete;

  /// False, with the reason, when the level could not be built.
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  rt::Runtime& runtime() { return *runtime_; }
  /// Runs one headless frame (casting the spell again first when its zone has ended).
  void Frame();
  Census Count() const;
  /// Empty when the frames of `record` held what this scenario claims; else what was not.
  std::string Verify(const Record& record) const;
  /// The real fight's events since the last ResetEvents, and whether the last Frame made
  /// any of them happen by the scenario's hand (a death, an arrival, a cast, a boost).
  const Events& events() const { return events_; }
  void ResetEvents();
  bool lastFrameActed() const { return acted_; }
  /// Deaths a second the real fight keeps: the hardest shipped wave's pace.
  double deathsPerSecond() const { return deathsPerSecond_; }
  Fight fight() const { return fight_; }

  /// Enemies alive now (the spawner's and the minions).
  int LiveEnemies() const;
  /// Archers alive and arrows in flight now.
  int LiveArchers() const;
  int ArrowsInFlight() const;
  int enemies() const { return enemies_; }
  int archers() const { return archers_; }

 private:
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  void Build(int enemies, int archers);
  void CastWhenEnded();
  void TakeBackLeaders();
  void MakeRealFight();
  void CastNextSpell();
  void TurnArrowBoosts();
  void KillAndReplace();
  void TakeBackStrikers();
  rt::GameObject* Spawn(const rt::Template& kind);
  // Whether made_[i] is an enemy alive and fighting (Alive, with its enemy component kept).
  bool Fighting(size_t i);

  std::filesystem::path folder_;
  rt::MemoryStore store_;
  rt::ScriptedInput input_;
  std::unique_ptr<rt::Runtime> runtime_;
  std::string error_;
  int enemies_ = 0;
  int archers_ = 0;
  std::vector<rt::Handle<rt::GameObject>> made_;
  /// Where the field begins, and where enemies come in.
  float front_ = 0.0f;
  std::vector<rt::Vector3> entries_;
  int nextEntry_ = 0;
  rt::Handle<AffectZone> zone_;
  rt::Handle<AffectZoneButton> spell_;

  Fight fight_ = Fight::Held;
  Events events_;
  bool acted_ = false;
  double deathsPerSecond_ = 0.0;
  double deathsDue_ = 0.0;
  size_t nextVictim_ = 0;
  // The real fight's spell buttons in the order they are cast, and the next one's place.
  std::vector<rt::Handle<AffectZoneButton>> spells_;
  size_t nextSpell_ = 0;
  bool freezeNext_ = true;
  // The enemies the real fight kills and replaces (the spawner's kinds but shamans, whose
  // minions stay theirs) and the template of each.
  struct Victim {
    size_t made = 0;  // the place in made_
    const rt::Template* kind = nullptr;
  };
  std::vector<Victim> victims_;
  // Seconds each of made_ has stood at the walls.
  std::vector<float> atWall_;
  float fortressHealth_ = 0.0f;
  rt::Handle<TheFortrest> fortress_;
  // The enemy component of each of made_, as last looked up, with the object it was found on.
  struct Made {
    rt::GameObject* object = nullptr;
    rt::Handle<Enemy> enemy;
  };
  std::vector<Made> enemyOf_;
  long long coinsBefore_ = 0;
};

}  // namespace bench
