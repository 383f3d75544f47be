#include "game/combat/HealthBarEnemyNew.h"

#include <algorithm>

#include "game/fx/FadeHelper.h"
#include "platform/core/GameObject.h"

namespace {
rt::Color WithAlpha(rt::Color c, float a) {
  c.a = a;
  return c;
}
}  // namespace

void HealthBarEnemyNew::Init(rt::Transform* _target, rt::Vector3 _offset) {
  target = _target;
  offset = _offset;
}

void HealthBarEnemyNew::OnCreate() {
  // Captured here rather than before the first frame: a hit in the frame the bar is made
  // would otherwise write the default colours over the designed ones before they are read.
  if (backgroundImage) oriBGImage = backgroundImage->color;
  if (barImage) oriBarImage = barImage->color;
}

void HealthBarEnemyNew::Start() {
  // A combatant hit in the frame it made its bar has already shown the right fill; filling
  // and hiding the bar now would show full health until the next hit.
  if (changed_) return;
  SetFill(1.0f);
  if (backgroundImage) backgroundImage->color = WithAlpha(oriBGImage, 0.0f);
  if (barImage) barImage->color = WithAlpha(oriBarImage, 0.0f);
}

void HealthBarEnemyNew::Update() {
  if (target) transform().SetPosition(target->position() + offset);
}

void HealthBarEnemyNew::UpdateValue(float value) {
  changed_ = true;
  StopAllRoutines();
  CancelAllCalls();
  if (backgroundImage) backgroundImage->color = oriBGImage;
  if (barImage) barImage->color = oriBarImage;
  const float v = std::max(0.0f, value);
  SetFill(v);
  if (v <= 0.0f) {
    gameObject().SetActive(false);
    return;
  }
  CallLater("HideBar", showTime, [this] { HideBar(); });
}

void HealthBarEnemyNew::HideBar() {
  StartRoutine(FadeHelper::FadeSpriteRenderer(backgroundImage, hideSpeed, WithAlpha(oriBGImage, 0.0f)));
  StartRoutine(FadeHelper::FadeSpriteRenderer(barImage, hideSpeed, WithAlpha(oriBarImage, 0.0f)));
}

void HealthBarEnemyNew::SetFill(float fraction) {
  if (!healthBar) return;
  rt::Vector3 scale = healthBar->localScale();
  scale.x = fraction;
  healthBar->SetLocalScale(scale);
}
