#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {

/// The program around the game: quitting, links, frame rate.
class Application {
 public:
  /// Asks the main loop to end after this frame.
  static void Quit() { quitRequested_ = true; }
  static bool IsQuitRequested() { return quitRequested_; }
  /// Opens a link in the device's browser. Every link is recorded; without a window (headless,
  /// tests) it is only recorded.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedLinks() { return openedLinks_; }
  /// The window backend installs the real opener.
  static void SetLinkOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

  /// Frames per second the window loop aims for; -1 means the default (60).
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static void Reset();

 private:
  static inline bool quitRequested_ = false;
  static inline int targetFrameRate_ = -1;
  static inline std::vector<std::string> openedLinks_;
  static inline std::function<void(const std::string&)> opener_;
};

}  // namespace rt
