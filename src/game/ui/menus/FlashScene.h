#pragma once

#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// The splash: waits `delay` seconds, then loads `sceneLoad` with a progress bar. A name
/// that is no scene of the game is logged as an error and "Menu" is loaded instead, so the
/// splash never waits for a load that will not come.
class FlashScene : public rt::Behaviour {
 public:
  FlashScene() { ticks_ = false; }

  /// The scene loaded when no other is named, and the one used when `sceneLoad` is unknown.
  static constexpr const char* kFallbackScene = "Menu";

  std::string sceneLoad = "scene name";
  float delay = 2.0f;
  /// The bar and the percentage; hidden while the splash waits.
  rt::Handle<rt::GameObject> LoadingObj;
  rt::Handle<rt::Slider> slider;
  rt::Handle<rt::Text> progressText;

  /// Starts the wait and the load.
  void OnCreate() override;

 private:
  rt::Routine LoadAsynchronously();
};
