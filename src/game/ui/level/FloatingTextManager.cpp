#include "game/ui/level/FloatingTextManager.h"

#include <cmath>

#include "game/level/SpawnSystemHelper.h"
#include "game/ui/level/FloatingText.h"
#include "game/ui/level/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void FloatingTextManager::OnCreate() { Instance = this; }

rt::Vector2 FloatingTextManager::Spread(rt::Vector2 point) {
  const double now = rt::Time::timeAsDouble();
  const auto taken = [&](rt::Vector2 at) {
    for (const Spot& spot : spots_)
      if (now - spot.time <= kSameMoment && std::fabs(spot.shown.x - at.x) < kTextBox.x &&
          std::fabs(spot.shown.y - at.y) < kTextBox.y)
        return true;
    return false;
  };
  // The point itself first; then a line up at a time, right, left, right...
  rt::Vector2 offset{0.0f, 0.0f};
  for (int line = 1; line < kLines && taken(point + offset); ++line)
    offset = {(line % 2 == 1 ? 1.0f : -1.0f) * kSpreadStep.x, static_cast<float>(line) * kSpreadStep.y};
  spots_[nextSpot_] = {point + offset, now};
  nextSpot_ = (nextSpot_ + 1) % kSpots;
  return offset;
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, rt::Vector2 ownerPosition) {
  ShowText(para.message, para.localTextOffset, para.textColor, ownerPosition, para.fontSize);
}

void FloatingTextManager::ShowText(const std::string& message, rt::Vector2 localOffset, rt::Color textColor,
                                   rt::Vector2 ownerPosition, int fontSize) {
  if (FloatingText == nullptr) {
    rt::Log::Error("Need place FloatingText to GameManage object");
    return;
  }
  rt::Handle<rt::GameObject> instance = SpawnSystemHelper::GetNextObject(FloatingText, false);
  if (!instance) return;
  // The ring hands out the oldest text even while it still shows. Taking it down first lets
  // its rise, fade and timed end start over for the new words instead of finishing the old
  // ones' (which would cut the new text short or show it half faded).
  if (instance->activeSelf()) instance->SetActive(false);

  const rt::Vector2 worldPoint = ownerPosition + localOffset;
  const rt::Vector2 spread = Spread(worldPoint);
  const rt::Vector2 shown = worldPoint + spread;
  if (MenuManager::Instance) instance->transform().SetParent(&MenuManager::Instance->transform(), false);
  const rt::Camera* camera = rt::Camera::main();
  auto* rect = instance->GetComponent<rt::RectTransform>();
  if (camera && rect) rect->SetScreenPosition(camera->WorldToScreenPoint({shown.x, shown.y, 0.0f}).xy());
  if (auto* text = instance->GetComponent<::FloatingText>()) {
    text->SetText(message, textColor, worldPoint, fontSize);
    text->spread = spread;
  }
  instance->SetActive(true);
}
