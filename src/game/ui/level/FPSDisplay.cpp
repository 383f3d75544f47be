#include "game/ui/level/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/DebugOverlay.h"

float FPSDisplay::Smooth(float deltaTime, float frameTime) { return deltaTime + (frameTime - deltaTime) * 0.1f; }

std::string FPSDisplay::FrameTimeText(float deltaTime) {
  if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return "-- ms (-- fps)";
  char line[64];
  std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", static_cast<double>(deltaTime) * 1000.0,
                1.0 / static_cast<double>(deltaTime));
  return line;
}

void FPSDisplay::DrawOverlay(float deltaTime) {
  const int fontSize = rt::Screen::height() * 2 / 100;
  constexpr rt::Color kInk{0.0f, 0.0f, 0.5f, 1.0f};
  rt::DebugOverlay::Text({0.0f, 0.0f}, FrameTimeText(deltaTime), fontSize, kInk);
  rt::DebugOverlay::Text({250.0f, 0.0f},
                         std::to_string(rt::Screen::width()) + "x" + std::to_string(rt::Screen::height()), fontSize,
                         kInk);
}

void FPSDisplay::OnCreate() {
  if (Instance && Instance.Get() != this) {
    // The first scene loaded again builds its survivors again; the run keeps the first one.
    rt::Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void FPSDisplay::Start() {
  if (Instance.Get() != this) return;
  // A window keeps the size it has (the player's, or a high-density screen's real pixels):
  // writing 1280 x 720 over a drawable of another size would squeeze the whole interface
  // into part of it. Full screen (a phone) takes the set resolution.
  if (fullScreen) rt::Screen::SetResolution(static_cast<int>(resolution.x), static_cast<int>(resolution.y), true);
  rt::Application::SetTargetFrameRate(setFPS);
}

void FPSDisplay::Update() {
  deltaTime = Smooth(deltaTime, rt::Time::unscaledDeltaTime());
  if (showInfor) DrawOverlay(deltaTime);
}
