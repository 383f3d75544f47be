#pragma once

#include <memory>
#include <string>

#include "game/level/IListener.h"
#include "game/ui/level/UI_UI.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// The level's interface: it owns the panels (start, HUD, pause, help, victory, failure,
/// loading), starts the level one second after the scene starts, shows the victory or
/// failure panel after the level ends, and offers the operations the panels' buttons call.
/// Its object is the root under which floating texts are shown.
class MenuManager : public rt::Behaviour, public IListener {
 public:
  MenuManager() { ticks_ = false; }

  /// The level menu of the current scene; set on creation. Test it before use.
  static inline rt::Handle<MenuManager> Instance;

  /// Start panel, shown for one second before play.
  rt::Handle<rt::GameObject> StartUI;
  /// The in-play HUD group.
  rt::Handle<rt::GameObject> UI;
  /// Victory panel (carries Menu_Victory).
  rt::Handle<rt::GameObject> VictotyUI;
  rt::Handle<rt::GameObject> FailUI;
  rt::Handle<rt::GameObject> PauseUI;
  rt::Handle<rt::GameObject> LoadingUI;
  rt::Handle<rt::GameObject> HelperUI;
  /// The sound and music toggle buttons' pictures.
  rt::Handle<rt::Image> soundImage;
  rt::Handle<rt::Image> musicImage;
  /// Sprite names for each toggle state.
  std::string soundImageOn;
  std::string soundImageOff;
  std::string musicImageOn;
  std::string musicImageOff;
  /// The HUD, found on creation among this object's descendants (inactive ones included).
  rt::Handle<UI_UI> uiControl;
  /// The time scale in force when the game was paused; restored on resume.
  float currentTimeScale = 1.0f;
  /// The loading panel's progress bar (0..1) and percentage.
  rt::Handle<rt::Slider> slider;
  rt::Handle<rt::Text> progressText;

  // ---- Button operations -------------------------------------------------------------

  /// Toggles the pause through the time scale (GameManager's State is left as it is):
  /// pausing stores the time scale, sets 0, swaps the HUD for the pause panel and mutes the
  /// music; resuming undoes each.
  void Pause();
  /// Flips sound effects on or off, with the matching picture.
  void TurnSound();
  /// Flips music on or off, with the matching picture.
  void TurnMusic();
  /// Shows or hides the help panel, and toggles the pause.
  void OpenHelper(bool open);
  /// Loads "Menu" behind the loading panel. Each of the three leaves waits, first, until the
  /// level end's progress is in the save file (Store::Saving); a press while one waits does
  /// nothing.
  void LoadHomeMenuScene();
  /// Reloads the active scene behind the loading panel.
  void RestarLevel();
  /// Goes on to the next level (levelPlaying + 1) by reloading the active scene.
  void LoadNextLevel();

  // ---- HUD ---------------------------------------------------------------------------

  /// Forwards to the HUD's UpdateHealthbar.
  void UpdateHealthbar(float currentHealth, float maxHealth);
  /// Forwards to the HUD's UpdateEnemyWavePercent; called by the wave spawner.
  void UpdateEnemyWavePercent(float currentSpawn, float maxValue);

  // ---- IListener ---------------------------------------------------------------------

  /// Hides the HUD and shows the victory panel 1.5 seconds later.
  void ISuccess() override;
  /// Hides the HUD and shows the failure panel 1.5 seconds later.
  void IGameOver() override;

  /// Sets Instance, hides every panel but the HUD and finds the HUD.
  void OnCreate() override;
  /// Shows the toggles' pictures, applies the saved sound settings, shows the start panel
  /// for one second and then starts the game.
  void Start() override;
  /// Leaving the scene puts the time scale back to 1, so a load started from the pause
  /// panel does not carry a stopped clock into the next scene.
  void OnDisable() override;

 private:
  rt::Routine StartLevel();
  rt::Routine ShowPanelLater(rt::Handle<rt::GameObject> panel);
  rt::Routine LoadAsynchronously(std::string sceneName);
  void ShowToggles();

  // A leave waits for the level end's progress to reach the file; other leaves are not taken meanwhile.
  bool waitingForSave_ = false;
};
