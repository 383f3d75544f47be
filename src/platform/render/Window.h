#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input/FingerSlots.h"
#include "platform/input/InputSource.h"

struct SDL_Window;
struct SDL_Renderer;

namespace rt {

/// The game's window (SDL2): resizable, high-DPI aware, F11 toggles full screen. It is also
/// the input source of a windowed run: the mouse as pointer 0 and each finger as a pointer
/// of its own (1 and up; pixels, origin bottom-left), keys, and closing the window quits.
class Window : public InputSource {
 public:
  struct Options {
    std::string title = "Fortress";
    int width = 1280;
    int height = 720;
    /// Hidden windows still draw (screenshots, tests).
    bool hidden = false;
    /// The bytes of an SVG (or PNG) for the window icon; empty for none.
    std::string icon;
    /// The parts of opening, in order; `done` (when set) is told as each one is finished, so
    /// a start-up probe can time them.
    enum class Part { Video, Window, Renderer };
    std::function<void(Part)> done;
  };

  /// Opens the window and its renderer; nullptr (with an error line naming the SDL error)
  /// when there is no display.
  static std::unique_ptr<Window> Open(const Options& options);
  /// Shows a message in a box of its own, with no game window needed, and waits for the person
  /// to close it. False when no box can be shown (no display).
  static bool ShowMessage(const std::string& title, const std::string& text);
  ~Window() override;

  void Poll(std::vector<InputEvent>& out) override;
  void ToggleFullScreen();

  /// True once after the window was uncovered, resized or shown again since the last call:
  /// what it showed may be gone, so the next frame is drawn even if it shows nothing new.
  bool TakeExposed() {
    bool exposed = exposed_;
    exposed_ = false;
    return exposed;
  }
  /// Waits until an event is queued (left in the queue for Poll) or `milliseconds` pass.
  void WaitForEvent(int milliseconds);

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  Window() = default;
  void UpdateScreenSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  FingerSlots fingers_;
  bool exposed_ = true;
};

}  // namespace rt
