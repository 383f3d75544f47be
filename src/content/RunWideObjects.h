#pragma once

namespace rt {
class Runtime;
}

namespace content {

/// The objects that live for the whole run: the level definitions, the settings object
/// (GameMode), the frame-time overlay (FPSDisplay), the ad coordinator (AdsManager), the
/// two advertising wrappers (VideoAdController, MobileAdController), and the notice shown while
/// progress cannot be saved (SaveNotice).
/// Each is made only when none exists yet, so loading the first scene again makes no
/// second copy.
class RunWideObjects {
 public:
  RunWideObjects() = delete;

  static void Ensure(rt::Runtime& runtime);
  /// Only the settings object, for a level entered without the menu: the camera keeps
  /// its design width.
  static void EnsureGameMode(rt::Runtime& runtime);
  /// Only the advertising objects, for a level entered without the menu.
  static void EnsureAds(rt::Runtime& runtime);
  /// Only the save notice, for a level entered without the menu.
  static void EnsureSaveNotice(rt::Runtime& runtime);
};

}  // namespace content
