/*
 * Keeps a label over a world point by projecting that point to the screen again each frame, so it
 * follows as the camera moves.
 */
#include "game/ui/level/FloatingText.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void FloatingText::SetText(const std::string& text, rt::Color color, rt::Vector2 worldPos, int fontSize) {
  if (floatingText) {
    floatingText->color = color;
    floatingText->text = text;
  }
  currentPos = worldPos;
  // A size of -1 stands for defaultFontSize; other values are used as given.
  if (floatingText) floatingText->fontSize = fontSize == -1 ? defaultFontSize : fontSize;
}

void FloatingText::Update() {
  const rt::Camera* camera = rt::Camera::main();
  auto* rect = GetComponent<rt::RectTransform>();
  if (camera == nullptr || rect == nullptr) return;
  const rt::Vector2 shown = currentPos + spread;
  rect->SetScreenPosition(camera->WorldToScreenPoint({shown.x, shown.y, 0.0f}).xy());
}
