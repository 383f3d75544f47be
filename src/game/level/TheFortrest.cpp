#include "game/level/TheFortrest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/FloatingTextManager.h"
#include "game/ui/level/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
// The runtime's standard yellow, as the floating texts of hits on the fortress use it.
constexpr rt::Color kHitTextColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
}  // namespace

void TheFortrest::OnCreate() {
  startingPos = transform().position().xy();
  if (fortrestLevels.empty()) {
    // A fortress without levels could not be hurt in a meaningful way; a default level keeps
    // the level playable and the fault visible.
    rt::Log::Error("TheFortrest: '" + gameObject().name + "' has no fortrestLevels; a default level is used");
    fortrestLevels.emplace_back();
  }
  const int last = static_cast<int>(fortrestLevels.size()) - 1;
  // A saved upgrade beyond the list falls back to the last level: 5 with three levels gives index
  // 2.
  const int level = std::clamp(GlobalValue::UpgradeStrongWall(), 0, last);
  const FortrestLevel& chosen = fortrestLevels[static_cast<size_t>(level)];
  baseHealth_ = chosen.maxHealth;
  maxHealth = chosen.maxHealth;
  stateFortrestSprites = chosen.stateFortrestSprites;
  ShowPicture(0);
}

void TheFortrest::Start() {
  const float extra = GlobalValue::StrongWallExtra();
  // A base of 500 with an extra of 0.2 gives 100 extra health and a maximum of 600.
  extraHealth = baseHealth_ * extra;
  maxHealth = baseHealth_ * extra + baseHealth_;
  currentHealth = maxHealth;
  UpdateHealthbar();
}

void TheFortrest::TakeDamage(float damage, rt::Vector2 /*force*/, rt::Vector2 /*hitPoint*/,
                             rt::GameObject* /*instigator*/, BODYPART /*bodyPart*/,
                             std::shared_ptr<const WeaponEffect> /*weaponEffect*/, WEAPON_EFFECT /*forceEffect*/) {
  // A blow that is not a number would make the health not a number, which is never at or
  // under 0: the fortress could no longer fall. It counts as no damage, as on a combatant.
  if (std::isnan(damage)) damage = 0.0f;
  currentHealth -= damage;
  if (FloatingTextManager::Instance) {
    const int32_t shown = rt::Mathf::TruncateClamped(damage);
    FloatingTextManager::Instance->ShowText(std::to_string(shown), {0.0f, 2.0f}, kHitTextColor,
                                            transform().position().xy(), -1);
  }
  UpdateHealthbar();
  rt::Trace::Emit("fortress_hit", {{"damage", damage}, {"health", currentHealth}});

  if (currentHealth <= 0.0f) {
    if (GameManager::Instance) GameManager::Instance->GameOver();
  } else {
    StopRoutine(ShakeCoDo);
    ShakeCoDo = StartRoutine(Shake(shakeTime));
  }

  const size_t n = stateFortrestSprites.size();
  if (n == 0) return;
  if (currentHealth <= 0.0f) {
    ShowPicture(n - 1);
    return;
  }
  // Walk the bands from the top down; the lowest band the health is under wins.
  const float bandHealth = maxHealth / static_cast<float>(n - 1);
  for (size_t i = n - 1; i >= 1; --i)
    if (currentHealth < bandHealth * static_cast<float>(i)) ShowPicture(n - 1 - i);
}

rt::Routine TheFortrest::Shake(float duration) {
  const float x = shakeX ? 1.0f : 0.0f;
  const float y = shakeY ? 1.0f : 0.0f;
  float counter = 0.0f;
  while (counter < duration) {
    const float swing = std::sin(rt::Time::time() * speed) * amount;
    // The offset is taken from startingPos and not from the current position, so a shake that was
    // stopped halfway leaves no drift in the next one.
    transform().SetPosition({startingPos.x + swing * x, startingPos.y + swing * y, 0.0f});
    co_await rt::NextFrame{};
    counter += rt::Time::deltaTime();
  }
  transform().SetPosition({startingPos.x, startingPos.y, 0.0f});
}

void TheFortrest::ShowPicture(size_t index) {
  if (!fortrestSprite || index >= stateFortrestSprites.size()) return;
  fortrestSprite->sprite = stateFortrestSprites[index];
}

void TheFortrest::UpdateHealthbar() {
  if (MenuManager::Instance && MenuManager::Instance->uiControl)
    MenuManager::Instance->uiControl->UpdateHealthbar(currentHealth, maxHealth);
}
