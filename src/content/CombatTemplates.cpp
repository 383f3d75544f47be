#include "content/CombatTemplates.h"

#include "game/combat/EffectMark.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthBarEnemyNew.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace content {

namespace {

// World size of the bar: wide enough to read over a combatant, thin enough not to hide it.
constexpr float kWidth = 1.0f;
constexpr float kHeight = 0.14f;
constexpr float kBorder = 0.03f;
// Above the battlefield's sprites, so a bar is never drawn behind its combatant.
constexpr int kSortingOrder = 100;
// A plain white bar, tinted per renderer.
constexpr const char* kBarSprite = "ui_bar";

void BuildHealthBar(rt::GameObject& root) {
  rt::Runtime& runtime = root.runtime();
  auto& bar = root.AddComponent<HealthBarEnemyNew>();

  rt::GameObject& background = runtime.CreateObject("Background", &root.transform());
  auto& backgroundImage = background.AddComponent<rt::SpriteRenderer>();
  backgroundImage.sprite = rt::SpriteLibrary::Get(kBarSprite);
  backgroundImage.size = {kWidth + 2.0f * kBorder, kHeight + 2.0f * kBorder};
  backgroundImage.color = {0.08f, 0.06f, 0.06f, 0.85f};
  backgroundImage.sortingOrder = kSortingOrder;

  // The fill's pivot is its left end, so scaling its x shortens it toward the left.
  rt::GameObject& fill = runtime.CreateObject("Fill", &root.transform());
  fill.transform().SetLocalPosition({-kWidth * 0.5f, 0.0f, 0.0f});
  rt::GameObject& fillImage = runtime.CreateObject("FillImage", &fill.transform());
  fillImage.transform().SetLocalPosition({kWidth * 0.5f, 0.0f, 0.0f});
  auto& barImage = fillImage.AddComponent<rt::SpriteRenderer>();
  barImage.sprite = rt::SpriteLibrary::Get(kBarSprite);
  barImage.size = {kWidth, kHeight};
  barImage.color = {0.86f, 0.13f, 0.11f, 1.0f};
  barImage.sortingOrder = kSortingOrder + 1;

  bar.healthBar = &fill.transform();
  bar.backgroundImage = &backgroundImage;
  bar.barImage = &barImage;
}

}  // namespace

void CombatTemplates::AddEffectMark(rt::GameObject& combatant, Enemy& enemy, rt::Vector3 localPosition) {
  // Big enough to read at phone size over a small combatant; drawn over the health bar.
  constexpr float kMarkSize = 0.42f;
  rt::GameObject& markObject = combatant.runtime().CreateObject("EffectMark", &combatant.transform());
  markObject.transform().SetLocalPosition(localPosition);
  auto& image = markObject.AddComponent<rt::SpriteRenderer>();
  image.size = {kMarkSize, kMarkSize};
  image.sortingOrder = kSortingOrder + 2;
  image.color.a = 0.0f;
  auto& mark = markObject.AddComponent<EffectMark>();
  mark.owner = &enemy;
  mark.image = &image;
  mark.iceMark = rt::SpriteLibrary::Get("mark_ice");
  mark.boltMark = rt::SpriteLibrary::Get("mark_bolt");
  mark.dropMark = rt::SpriteLibrary::Get("mark_drop");
  mark.flameMark = rt::SpriteLibrary::Get("mark_flame");
}

void CombatTemplates::Register(rt::TemplateRegistry& templates) { templates.Register(kHealthBar, BuildHealthBar); }

}  // namespace content
