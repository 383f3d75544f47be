/*
 * Runs the cooldown and the clicks of one spell button. Update counts the wait down and works out
 * canUse, which the next click reads. A click hands the spell to AffectZoneManager and freezes the
 * countdown; the manager restarts it when the spell is cast, or makes the button ready again when
 * the pick is cancelled.
 */
#include "game/powerups/AffectZoneButton.h"

#include <algorithm>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/level/GameManager.h"
#include "game/powerups/AffectZoneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void AffectZoneButton::Start() {
  ownBtn = GetComponent<rt::Button>();
  if (ownBtn) ownBtn->onClick.AddListener([self = rt::Handle<AffectZoneButton>(this)] {
    if (self) self->OnBtnClick();
  });
  if (!image) image = GetComponent<rt::Image>();
  if (!canvasGroup) canvasGroup = GetComponent<rt::CanvasGroup>();
  allowWork = false;
  allowCounting = true;
  coolDownCounter = delayOnStart;
}

void AffectZoneButton::Update() {
  if (!allowWork && allowCounting) {
    coolDownCounter -= rt::Time::deltaTime();
    if (coolDownCounter <= 0.0f) allowWork = true;
  }
  // With coolDown 3 and a starting wait of 2 the fill begins near 1/3; the clamp holds it at 1
  // once the counter drops below 0.
  if (image) image->SetFillAmount(std::clamp((coolDown - coolDownCounter) / coolDown, 0.0f, 1.0f));
  if (timerTxt) {
    // The cast truncates: 2.9 shows 2, and 0.9 shows nothing.
    const int seconds = static_cast<int>(coolDownCounter);
    timerTxt->text = seconds == 0 ? std::string() : std::to_string(seconds);
  }
  const AffectZoneManager* manager = AffectZoneManager::Instance.Get();
  const bool managerFree = manager == nullptr || (!manager->isChecking && !manager->isAffectZoneWorking);
  const bool blocks = !canvasGroup || canvasGroup->blocksRaycasts;
  const bool picked = IsPicked();
  canUse = coolDownCounter <= 0.0f && blocks && managerFree;
  // The manager is not free while this pick is pending, so canUse is false; picked keeps the
  // button pressable for taking the pick back.
  if (canvasGroup) canvasGroup->interactable = canUse || picked;
  if (pickedMark && pickedMark->activeSelf() != picked) pickedMark->SetActive(picked);
}

bool AffectZoneButton::IsPicked() const {
  const AffectZoneManager* manager = AffectZoneManager::Instance.Get();
  // pickedBtn keeps its value after choosing ends, so isChecking must be tested too.
  return manager != nullptr && manager->isChecking && manager->pickedBtn.Get() == this;
}

void AffectZoneButton::OnBtnClick() {
  if (rt::Time::timeScale() == 0.0f) return;
  if (!GameManager::Instance || GameManager::Instance->State != GameManager::GameState::Playing) return;
  if (IsPicked()) {
    AffectZoneManager::Instance->CancelChoosing();
    SoundManager::Click();
    return;
  }
  if (!canUse || !allowWork) return;
  switch (affectType) {
    case AffectZoneType::Poison: ActivePoison(); break;
    case AffectZoneType::Frozen: ActiveFrozen(); break;
    case AffectZoneType::Lighting: ActiveLighting(); break;
  }
  // With both flags false Update leaves the counter at or below 0 until the manager casts or
  // cancels.
  allowWork = false;
  allowCounting = false;
}

void AffectZoneButton::ActiveLighting() {
  if (AffectZoneManager::Instance) AffectZoneManager::Instance->ActiveZone(AffectZoneType::Lighting, this);
  SoundManager::Click();
}

void AffectZoneButton::ActiveFrozen() {
  if (AffectZoneManager::Instance) AffectZoneManager::Instance->ActiveZone(AffectZoneType::Frozen, this);
  SoundManager::Click();
}

void AffectZoneButton::ActivePoison() {
  if (AffectZoneManager::Instance) AffectZoneManager::Instance->ActiveZone(AffectZoneType::Poison, this);
  SoundManager::Click();
}

void AffectZoneButton::StartCountingDown() {
  allowCounting = true;
  coolDownCounter = coolDown;
}
