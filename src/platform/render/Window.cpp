/*
 * Opens an SDL window with its renderer and turns SDL's event queue into the runtime's input
 * events. Open builds everything in a fixed order, and the destructor undoes it in reverse. The
 * size in pixels lives in Screen: UpdateScreenSize writes it after opening, on resize events and
 * on a full-screen switch, and Poll reads it back to place mouse and finger positions. Poll also
 * raises the exposed flag that TakeExposed clears.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"

namespace rt {

namespace {

// Letters, digits and F1 to F12 are mapped by offset, so those Key enumerators must stay
// consecutive and in SDL's order: SDLK_c - SDLK_a is 2, giving Key::A + 2. Other keys go through
// the switch, and one without a case becomes Key::None, which Poll drops.
Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    default: return Key::None;
  }
}

}  // namespace

bool Window::ShowMessage(const std::string& title, const std::string& text) {
  // The null parent window is what lets this work before Open or after it has failed.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

std::unique_ptr<Window> Window::Open(const Options& options) {
  // A failure here returns before a Window exists, so the destructor does not quit a subsystem
  // that never started.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  auto done = [&options](Options::Part part) {
    if (options.done) options.done(part);
  };
  done(Options::Part::Video);
  // SDL reads this hint when a texture is created, so it is set before there is a renderer to make
  // one; "1" asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touch and mouse are told apart by the window itself; no synthetic duplicates.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  // From here on every early return runs the destructor, which releases what was made so far and
  // balances SDL_InitSubSystem.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  done(Options::Part::Window);
  // Presented in step with the display where the renderer offers it: no frame drawn that is
  // never shown, no tearing.
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Each fallback gives up one thing: first the vsync, then the hardware acceleration.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    Log::Error(std::string("Window: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  // Makes filled rectangles and lines honour their alpha; textures carry a blend mode of their
  // own.
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  if (!options.icon.empty()) {
    // SDL reads the bytes in place without copying them, which is fine because options outlives
    // the load. The 1 passed to IMG_Load_RW makes it close rw, even when loading fails.
    SDL_RWops* rw = SDL_RWFromConstMem(options.icon.data(), static_cast<int>(options.icon.size()));
    if (SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr) {
      // SDL keeps its own copy of the icon, so the surface can be freed right after.
      SDL_SetWindowIcon(w->window_, icon);
      SDL_FreeSurface(icon);
    } else {
      Log::Warning(std::string("Window: icon not loaded: ") + IMG_GetError());
    }
  }
  Application::SetLinkOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open link " + url + ": " + SDL_GetError());
  });
  // Screen needs its size before the first Poll, which scales positions by it.
  w->UpdateScreenSize();
  done(Options::Part::Renderer);
  return w;
}

Window::~Window() {
  // The opener is global to Application and would otherwise stay set after SDL's video has shut
  // down.
  Application::SetLinkOpener(nullptr);
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateScreenSize() {
  int w = 0;
  int h = 0;
  // Asks for the renderer's output in pixels, not the window's size in points; the two differ on
  // high-DPI screens.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Screen::SetResolution(w, h, (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
  float ddpi = 0;
  // When the display does not tell its DPI, Screen keeps the value it had.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
}

void Window::ToggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateScreenSize();
}

void Window::Poll(std::vector<InputEvent>& out) {
  // Window points to drawable pixels (they differ on high-DPI screens), y flipped so the
  // origin is at the bottom-left.
  int winW = 1;
  int winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  // With a 1280x720 window drawn at 2560x1440 both scales are 2, so a click at (100, 50) becomes
  // (200, 1440 - 100) = (200, 1340). A window size of 0 counts as 1 to avoid dividing by zero.
  auto toPixels = [&](float x, float y) {
    float sx = static_cast<float>(Screen::width()) / static_cast<float>(winW > 0 ? winW : 1);
    float sy = static_cast<float>(Screen::height()) / static_cast<float>(winH > 0 ? winH : 1);
    return Vector2{x * sx, static_cast<float>(Screen::height()) - y * sy};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.push_back({InputEvent::Type::Quit, Key::None, {}});
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          UpdateScreenSize();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          exposed_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Drops the repeats of a held key, so holding it gives one KeyDown.
        if (e.key.repeat) break;
        Key k = MapKey(e.key.keysym.sym);
        if (k == Key::None) break;
        // F11 switches the mode here and is still passed on as an ordinary key event.
        if (e.type == SDL_KEYDOWN && k == Key::F11) ToggleFullScreen();
        out.push_back({e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k, {}});
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
                       Key::None, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                       Input::kMouse});
        break;
      case SDL_MOUSEMOTION:
        // Motion is reported whether or not a button is held.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.push_back({InputEvent::Type::PointerMove, Key::None,
                       toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), Input::kMouse});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // Every finger is a pointer of its own; one beyond the last id is ignored until it lifts.
        const auto finger = static_cast<int64_t>(e.tfinger.fingerId);
        // Release also yields the id, since the PointerUp below must name the same pointer as its
        // PointerDown.
        const int id = e.type == SDL_FINGERDOWN ? fingers_.Press(finger)
                       : e.type == SDL_FINGERUP ? fingers_.Release(finger)
                                                : fingers_.Find(finger);
        if (id < 0) break;
        // SDL gives finger positions as fractions of the window, so they scale by the pixel size
        // directly instead of through toPixels: y = 0.25 on a height of 1440 lands at 0.75 * 1440
        // = 1080 from the bottom.
        Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                  (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
        InputEvent::Type t = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                             : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                      : InputEvent::Type::PointerMove;
        out.push_back({t, Key::None, p, id});
        break;
      }
      default:
        break;
    }
  }
}

void Window::WaitForEvent(int milliseconds) {
  // Zero or a negative time returns at once, without touching the queue.
  if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
}

}  // namespace rt
