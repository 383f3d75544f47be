#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// The home menu: the coin display, the sound and music toggles, the settings panel, the
/// social links, the exit, and the panels of the level map and the shop; it loads the level
/// scene behind its loading panel. One per "Menu" scene.
class MainMenuHomeScene : public rt::Behaviour {
 public:
  /// The home menu of the current scene; set on creation.
  static inline rt::Handle<MainMenuHomeScene> Instance;

  rt::Handle<rt::GameObject> MapUI;
  rt::Handle<rt::GameObject> ShopUI;
  /// The loading panel: opaque and touch-taking, so nothing is pressed while a load runs.
  rt::Handle<rt::GameObject> Loading;
  rt::Handle<rt::GameObject> Settings;
  /// Addresses of the game's pages; opened only when they are on LinkAllowList.
  std::string facebookLink;
  std::string twitterLink = "https://twitter.com/";
  std::vector<rt::Handle<rt::Text>> coinTxt;
  rt::Handle<rt::Image> soundImage;
  rt::Handle<rt::Image> musicImage;
  std::string soundImageOn;
  std::string soundImageOff;
  std::string musicImageOn;
  std::string musicImageOff;
  rt::Handle<rt::Slider> slider;
  rt::Handle<rt::Text> progressText;

  // ---- Button operations -------------------------------------------------------------

  /// Shows or hides the map behind a short black fade, one frame after the click.
  void OpenMap(bool open);
  void OpenShop(bool open);
  void Setting(bool open);
  void TurnSound();
  void TurnMusic();
  void Facebook();
  void Twitter();
  void ExitGame();
  /// Loads "Tutorial" at once, without the loading panel.
  void Tutorial();
  /// The full reset of GameMode (erase everything, back to the first scene), when it exists.
  void ResetData();
  /// Loads "Playing" behind the loading panel.
  void LoadScene();
  /// Loads the named scene behind the loading panel. Once a load has begun, further calls
  /// do nothing: a second tap must not queue a second load.
  void LoadScene(const std::string& sceneNamage);
  /// A load asked for by this menu is running.
  bool isLoading() const { return loading_ != nullptr; }

  void OnCreate() override;
  void Start() override;
  void Update() override;

 private:
  rt::Routine StartMenu();
  rt::Routine OpenMapNextFrame(bool open);
  void ApplySoundSettings();
  static void SetActive(const rt::Handle<rt::GameObject>& panel, bool value);
  std::shared_ptr<rt::AsyncOperation> loading_;
};
