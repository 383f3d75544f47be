#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

/// How the local stand-in ad service behaves: its timings in unscaled seconds, how often an
/// ad is available and how often a show fails, and what the shown panel does by itself.
struct LocalAdSettings {
  /// What a shown advert does. Player waits for the person's presses; the others end on
  /// their own, for headless runs and tests.
  enum class Outcome {
    /// The person closes the interstitial and watches or skips the video.
    Player,
    /// Every advert runs to its end: the interstitial closes when it may, the video finishes.
    Finish,
    /// Every advert is left as soon as it may: the interstitial closed, the video skipped.
    Skip,
    /// Ads load, but every show fails.
    Fail,
    /// No ad is ever available.
    NoFill,
  };

  Outcome outcome = Outcome::Player;
  /// From a load request to the answer.
  float loadSeconds = 0.5f;
  /// A placement of the video service that found no ad asks again after this long.
  float retrySeconds = 5.0f;
  /// An interstitial can be closed after this long.
  float interstitialCloseAfter = 3.0f;
  /// Length of a rewarded video, and when it can be skipped.
  float rewardedLength = 8.0f;
  float rewardedSkipAfter = 2.0f;
  /// Share of loads that find an ad, 0..1.
  float fillRate = 1.0f;
  /// Share of shows that fail, 0..1 (with Player, Finish and Skip).
  float failureRate = 0.0f;
  /// Seed of the service's own draws (fill, failure); the game's random numbers are not used.
  uint32_t seed = 1;

  /// The outcome named "player", "finish", "skip", "fail" or "nofill".
  static std::optional<Outcome> OutcomeNamed(std::string_view name) {
    if (name == "player") return Outcome::Player;
    if (name == "finish") return Outcome::Finish;
    if (name == "skip") return Outcome::Skip;
    if (name == "fail") return Outcome::Fail;
    if (name == "nofill") return Outcome::NoFill;
    return std::nullopt;
  }
};

}  // namespace rt
