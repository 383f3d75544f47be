#pragma once

#include <functional>
#include <string>

#include "platform/ads/LocalAdSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rt {

class GameObject;

/// The full-screen panel of the local stand-in ad service: what a person sees in place of a
/// real advert. It lies over everything else (its canvas has the highest sorting order),
/// takes every touch, says plainly that it is a stand-in, and counts down in unscaled time.
/// An interstitial can be closed after a few seconds; a rewarded video runs its length and
/// can be skipped, and it counts as watched only when it ran to the end.
///
/// While it is open the game under it is paused: it holds scaled time (Time::Hold), so the
/// clock stands whatever the game sets under it, a level reloaded under the panel included.
/// Closing gives back the time scale it found, or the one set meanwhile, which then stands.
/// A pause menu that was open when the advert came is still paused after it.
///
/// It also keeps the service's clock: onTick runs every frame, whatever the time scale.
/// The object survives scene loads. Made by LocalAdService.
class LocalAdScreen : public Behaviour {
 public:
  enum class Kind { Interstitial, Rewarded };
  enum class Ending {
    /// An interstitial was closed.
    Closed,
    /// A rewarded video ran to its end and was closed.
    WatchedToEnd,
    /// A rewarded video was left before its end.
    Skipped,
  };
  /// Above every canvas of the game.
  static constexpr int kSortingOrder = 32000;

  /// Every frame, at any time scale.
  std::function<void()> onTick;
  /// Once per shown advert, when the panel closes.
  std::function<void(Ending)> onEnded;

  /// Makes the panel's widgets under this object (hidden until Open).
  void Build();
  /// Shows an advert; its timings and whether it ends by itself come from `settings`.
  /// Ignored while one is open.
  void Open(Kind kind, const LocalAdSettings& settings);
  bool isOpen() const;
  Kind kind() const { return kind_; }
  /// Unscaled seconds since the advert opened.
  float elapsed() const { return elapsed_; }

  /// The one button: "CLOSE" for an interstitial, "SKIP" then "CLOSE" for a video. Not
  /// interactable while the advert may not be left yet.
  Button* actionButton() const { return action_.Get(); }
  Text* countdownText() const { return countdown_.Get(); }
  Text* noticeText() const { return notice_.Get(); }
  /// What the button does (a click, or the panel ending by itself).
  void Press();

  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void Close(Ending ending);
  /// Seconds after which the button works.
  float actionAfter() const;

  Handle<GameObject> panel_;
  Handle<Button> action_;
  Handle<Text> caption_;
  Handle<Text> countdown_;
  Handle<Text> notice_;
  Handle<Text> title_;
  Handle<Image> bar_;
  Kind kind_ = Kind::Interstitial;
  LocalAdSettings settings_;
  float elapsed_ = 0.0f;
  /// This panel holds the game's clock (from Open to Close).
  bool holding_ = false;
};

}  // namespace rt
