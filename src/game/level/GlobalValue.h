#pragma once

#include <string>

/// The player's saved progress and the few values that last for a whole run. Each saved
/// value is read from the save store (rt::Store::Current()) on every read and written to it
/// on every write, so nothing is cached; the run-wide values belong to the runtime, never saved.
class GlobalValue {
 public:
  GlobalValue() = delete;

  // ---- Saved values (key, default when absent) -----------------------------------------

  /// "Coins", 200.
  static int SavedCoins();
  static void SavedCoins(int value);
  /// "LevelReached", 0: the highest level won.
  static int LevelPass();
  static void LevelPass(int value);
  /// "LevelStars" + level (decimal, no leading zeros), 0: the stars of the latest win.
  static int LevelStar(int level);
  /// Replaces the stored stars of `level` (not a maximum).
  static void LevelStar(int level, int stars);
  /// "isNewGame", stored inverted: true while the stored int is 0 or absent.
  static bool isNewGame();
  /// Stores 0 for true and 1 for false.
  static void isNewGame(bool value);
  /// "ItemDoubleArrow", 3.
  static int ItemDoubleArrow();
  static void ItemDoubleArrow(int value);
  /// "ItemPoison", 3.
  static int ItemPoison();
  static void ItemPoison(int value);
  /// "ItemFreeze", 3.
  static int ItemFreeze();
  static void ItemFreeze(int value);
  /// "UpgradeStrongWall", 0: wall upgrades bought.
  static int UpgradeStrongWall();
  static void UpgradeStrongWall(int value);
  /// "StrongWallExtra", 0.0: extra wall health bought.
  static float StrongWallExtra();
  static void StrongWallExtra(float value);
  /// "BatterySaver", 0: levels are drawn at most 30 times a second (1 when on).
  static bool BatterySaver();
  static void BatterySaver(bool on);
  /// "Language", "": the code of the language the player reads ("en", "de", ...); empty
  /// until the first start has taken it from the system.
  static std::string Language();
  static void Language(const std::string& code);
  /// "MusicVolume", 100: the player's music volume in percent, read within 0..100.
  static int MusicVolumePercent();
  static void MusicVolumePercent(int percent);
  /// "EffectsVolume", 100: the player's sound effects volume in percent, read within 0..100.
  static int EffectsVolumePercent();
  static void EffectsVolumePercent(int percent);
  /// "LargerText", 0: every label is drawn 1.25 times its size (1 when on).
  static bool LargerText();
  static void LargerText(bool on);
  /// The keys of the player's settings above (not progress): what a scratch save (the
  /// tutorial's) takes over from the player's, so the game sounds and reads as they chose.
  static constexpr const char* kSettingKeys[] = {"BatterySaver", "MusicVolume", "EffectsVolume", "LargerText", "Language"};

  // ---- Run-wide values (kept across scene loads, never saved) ----------------------------

  /// Their values at the start of a run: each runtime starts with a fresh set (the values
  /// live in the runtime's run-wide state, so no run, and no test, inherits another's).
  struct RunWide {
    /// The level being played or about to be loaded.
    int levelPlaying = 1;
    bool isSound = true;
    bool isMusic = true;
    /// The home menu has not been opened yet in this run.
    bool isFirstOpenMainMenu = true;
    int worldPlaying = 1;
    std::string WorldReached = "WorldReached";
  };
  /// The run-wide values of the current runtime.
  static RunWide& Run();
};
