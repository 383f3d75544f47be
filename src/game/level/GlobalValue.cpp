/*
 * Maps each saved value to one text key in the current save store: the getter supplies the default
 * for an absent key, and the setter writes straight through. A pair agrees only through its
 * spelled-out key, so a key changed in one half cuts the setter off from its getter. Run() is the
 * exception, handing out state held by the runtime.
 */
#include "game/level/GlobalValue.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/store/Store.h"

namespace {
// Asked for on each call rather than kept in a static, so an accessor uses whichever store is
// current at that moment.
rt::Store& store() { return rt::Store::Current(); }
}  // namespace

int GlobalValue::SavedCoins() { return store().GetInt("Coins", 200); }
void GlobalValue::SavedCoins(int value) { store().SetInt("Coins", value); }

int GlobalValue::LevelPass() { return store().GetInt("LevelReached", 0); }
void GlobalValue::LevelPass(int value) { store().SetInt("LevelReached", value); }

// The number is appended to the key, so level 12 reads "LevelStars12".
int GlobalValue::LevelStar(int level) { return store().GetInt("LevelStars" + std::to_string(level), 0); }
void GlobalValue::LevelStar(int level, int stars) { store().SetInt("LevelStars" + std::to_string(level), stars); }

// An absent key reads as 0 and so as true: an empty save counts as a new game without anything
// being written first.
bool GlobalValue::isNewGame() { return store().GetInt("isNewGame", 0) == 0; }
void GlobalValue::isNewGame(bool value) { store().SetInt("isNewGame", value ? 0 : 1); }

int GlobalValue::ItemDoubleArrow() { return store().GetInt("ItemDoubleArrow", 3); }
void GlobalValue::ItemDoubleArrow(int value) { store().SetInt("ItemDoubleArrow", value); }

int GlobalValue::ItemPoison() { return store().GetInt("ItemPoison", 3); }
void GlobalValue::ItemPoison(int value) { store().SetInt("ItemPoison", value); }

int GlobalValue::ItemFreeze() { return store().GetInt("ItemFreeze", 3); }
void GlobalValue::ItemFreeze(int value) { store().SetInt("ItemFreeze", value); }

int GlobalValue::UpgradeStrongWall() { return store().GetInt("UpgradeStrongWall", 0); }
void GlobalValue::UpgradeStrongWall(int value) { store().SetInt("UpgradeStrongWall", value); }

float GlobalValue::StrongWallExtra() { return store().GetFloat("StrongWallExtra", 0.0f); }
void GlobalValue::StrongWallExtra(float value) { store().SetFloat("StrongWallExtra", value); }

bool GlobalValue::BatterySaver() { return store().GetInt("BatterySaver", 0) != 0; }
void GlobalValue::BatterySaver(bool on) { store().SetInt("BatterySaver", on ? 1 : 0); }
std::string GlobalValue::Language() { return store().GetString("Language", ""); }
void GlobalValue::Language(const std::string& code) { store().SetString("Language", code); }

// A save written by hand or by an older game may hold any number: the volume is kept to its range.
int GlobalValue::MusicVolumePercent() { return std::clamp(store().GetInt("MusicVolume", 100), 0, 100); }
// Clamped on writing as well as on reading: 130 is stored as 100 and -5 as 0.
void GlobalValue::MusicVolumePercent(int percent) { store().SetInt("MusicVolume", std::clamp(percent, 0, 100)); }
int GlobalValue::EffectsVolumePercent() { return std::clamp(store().GetInt("EffectsVolume", 100), 0, 100); }
void GlobalValue::EffectsVolumePercent(int percent) { store().SetInt("EffectsVolume", std::clamp(percent, 0, 100)); }
bool GlobalValue::LargerText() { return store().GetInt("LargerText", 0) != 0; }
void GlobalValue::LargerText(bool on) { store().SetInt("LargerText", on ? 1 : 0); }

// Returns the live values by reference; a caller that copies the struct changes only its copy.
GlobalValue::RunWide& GlobalValue::Run() { return rt::Runtime::Current().RunWide<RunWide>(); }
