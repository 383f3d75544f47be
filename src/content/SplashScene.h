#pragma once

namespace rt {
class Runtime;
}

namespace content {

/// The splash, the first scene of the build: the game's shield and name over the evening
/// fortress, then the loading bar while "Menu" loads. It also makes the run-wide objects.
class SplashScene {
 public:
  SplashScene() = delete;

  static constexpr const char* kName = "Splash";
  static constexpr const char* kLoading = "Loading";

  static void Register(rt::Runtime& runtime);
  static void Build(rt::Runtime& runtime);
};

}  // namespace content
