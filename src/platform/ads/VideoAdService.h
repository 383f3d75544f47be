#pragma once

#include <functional>
#include <string>

namespace rt {

/// The video advertising service: interstitial and rewarded videos from named placements of
/// one game. Game thread only; every answer (a show's result) reaches the game thread
/// through MainThreadQueue, in a later frame than the call that asked for it, never inside
/// that call.
class VideoAdService {
 public:
  /// How a show ended.
  enum class ShowResult {
    /// The video ran to its end.
    Finished,
    /// The viewer left before the end.
    Skipped,
    /// Nothing could be shown (no fill, an error, already showing something).
    Failed,
  };
  using ShowCallback = std::function<void(ShowResult)>;

  virtual ~VideoAdService() = default;

  /// The service can run on this device.
  virtual bool isSupported() const = 0;
  /// Starts the service for a game; placements begin to load.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  /// The default placement (the interstitial) can be shown now.
  virtual bool IsReady() const = 0;
  /// The named placement can be shown now. Asking about a placement makes the service load it.
  virtual bool IsReady(const std::string& placementId) = 0;
  /// The named placement has asked for an ad and has no answer yet (false once it is
  /// ready, and while it waits to ask again after finding none).
  virtual bool IsLoading(const std::string& placementId) const = 0;
  /// Shows the default placement; its outcome is not reported.
  virtual void Show() = 0;
  /// Shows a placement; `callback` runs once with the outcome, on the game thread. A
  /// placement that is not ready is answered Failed.
  virtual void Show(const std::string& placementId, ShowCallback callback) = 0;
  /// A video of this service is on the screen (or about to be).
  virtual bool isShowing() const = 0;
};

}  // namespace rt
