#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/MemoryStore.h"

namespace rt {
class Runtime;
}

namespace bench {

/// The heaviest level the game can have, built from the real game: the level scene
/// "Playing" with its HUD, fortress, spawner and battlefield, `archers` archers on the
/// fortress's towers (the two the level places, more of the same template beside them),
/// and `enemies` enemies of the mixed roster made from their templates at the spawn points
/// and sent at the fortress.
/// They are made to last (health far beyond what the archers take) and to hurt nothing
/// (their blows take a thousandth of a point), so the fight goes on unchanged as long as
/// the benchmark runs: blows and thrown axes land on the fortress, damage numbers float,
/// health bars follow the struck. Headless, with an in-memory save; frames of 1/60 s.
class LevelScenario {
 public:
  explicit LevelScenario(int enemies, int archers = 30);
  ~LevelScenario();
  LevelScenario(const LevelScenario&) = delete;
  LevelScenario& operator=(const LevelScenario&) = delete;

  /// False, with the reason, when the level could not be built.
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  rt::Runtime& runtime() { return *runtime_; }
  /// Runs one headless frame.
  void Frame();
  /// Enemies alive in the level now.
  int LiveEnemies() const;
  /// Archers alive and arrows in flight now.
  int LiveArchers() const;
  int ArrowsInFlight() const;

 private:
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }

  std::filesystem::path folder_;
  rt::MemoryStore store_;
  std::unique_ptr<rt::Runtime> runtime_;
  std::string error_;
};

}  // namespace bench
