#include "game/ui/level/FloatingTextManager.h"

#include "game/level/SpawnSystemHelper.h"
#include "game/ui/level/FloatingText.h"
#include "game/ui/level/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void FloatingTextManager::OnCreate() { Instance = this; }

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
  if (MenuManager::Instance) instance->transform().SetParent(&MenuManager::Instance->transform(), false);
  const rt::Camera* camera = rt::Camera::main();
  auto* rect = instance->GetComponent<rt::RectTransform>();
  if (camera && rect) rect->SetScreenPosition(camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0.0f}).xy());
  if (auto* text = instance->GetComponent<::FloatingText>()) text->SetText(message, textColor, worldPoint, fontSize);
  instance->SetActive(true);
}
