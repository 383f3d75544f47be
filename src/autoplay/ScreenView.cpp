#include "autoplay/ScreenView.h"

#include <algorithm>

#include "game/combat/Enemy.h"
#include "game/level/GameManager.h"
#include "game/level/TheFortrest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace autoplay {

ScreenView::ScreenView(std::vector<rt::Vector3>& enemies)
    : ui_(rt::Runtime::Current().FindSystem<rt::UiSystem>()), enemies_(enemies) {}

bool ScreenView::Playing() const {
  return GameManager::Instance && GameManager::Instance->State == GameManager::GameState::Playing &&
         rt::Time::timeScale() > 0.0f;
}

std::optional<rt::Vector2> ScreenView::PressSpot(const rt::Selectable& widget) const {
  if (ui_ == nullptr || !widget.isActiveAndEnabled() || !widget.IsInteractable()) return std::nullopt;
  const auto* rect = widget.gameObject().GetComponent<rt::RectTransform>();
  if (rect == nullptr) return std::nullopt;
  const rt::Vector2 spot = rect->screenRect().center();
  // The routing gives a press to the widget of the topmost target there: a panel over the
  // button, or another button, would take it instead.
  if (ui_->SelectableAt(spot) != &widget) return std::nullopt;
  return spot;
}

std::optional<rt::Vector2> ScreenView::ScreenPoint(rt::Vector3 world) const {
  const rt::Camera* camera = rt::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const rt::Vector3 p = camera->WorldToScreenPoint(world);
  if (p.x < 0.0f || p.y < 0.0f || p.x >= static_cast<float>(rt::Screen::width()) ||
      p.y >= static_cast<float>(rt::Screen::height()))
    return std::nullopt;
  return rt::Vector2{p.x, p.y};
}

std::optional<rt::Vector2> ScreenView::TapSpot(rt::Vector3 world) const {
  const std::optional<rt::Vector2> spot = ScreenPoint(world);
  if (!spot || (ui_ != nullptr && ui_->RaycastTarget(*spot) != nullptr)) return std::nullopt;
  return spot;
}

bool ScreenView::InView(const rt::GameObject& object) const {
  return object.activeInHierarchy() && ScreenPoint(object.transform().position()).has_value();
}

std::optional<float> ScreenView::FortressHealth() const {
  const auto* fortress = rt::Runtime::Current().FindObjectOfType<TheFortrest>();
  if (fortress == nullptr || fortress->maxHealth <= 0.0f) return std::nullopt;
  return std::clamp(fortress->currentHealth / fortress->maxHealth, 0.0f, 1.0f);
}

const std::vector<rt::Vector3>& ScreenView::EnemiesInView() const {
  if (enemiesSeen_) return enemies_;
  enemiesSeen_ = true;
  enemies_.clear();
  // Archers are combatants too; the enemies are those on the enemies' side (their layer),
  // as a person tells them apart by their looks.
  const int enemyLayer = rt::Layers::NameToLayer("Enemy");
  Enemy::ForEach([&](const Enemy& enemy) {
    const rt::GameObject& object = enemy.gameObject();
    if (!enemy.IsAlive() || !object.IsAlive() || object.layer != enemyLayer) return;
    // A falling enemy is still drawn, but a person sees it fall and looks past it.
    if (enemy.enemyState == ENEMYSTATE::DEATH || !InView(object)) return;
    enemies_.push_back(object.transform().position());
  });
  std::sort(enemies_.begin(), enemies_.end(), [](const rt::Vector3& a, const rt::Vector3& b) { return a.x < b.x; });
  return enemies_;
}

}  // namespace autoplay
