#include "content/TutorialScene.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "content/LevelMenuBuilder.h"
#include "content/MenuCanvas.h"
#include "content/PlayingScene.h"
#include "content/PowersBuilder.h"
#include "content/UiKit.h"
#include "game/archers/AddAndUpgradePlayer.h"
#include "game/combat/SmartEnemyGrounded.h"
#include "game/level/GameManager.h"
#include "game/powerups/AffectZoneManager.h"
#include "game/powerups/BoostItemUI.h"
#include "game/ui/level/MenuManager.h"
#include "game/ui/level/Menu_Victory.h"
#include "game/ui/menus/TutorialGuide.h"
#include "game/ui/menus/TutorialSandbox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

using rt::Vector2;
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr rt::Color kPlate{0.04f, 0.07f, 0.12f, 0.82f};

// The tutorial has no next level: its victory offers home and replay only.
void DropNextLevel(rt::Runtime& runtime) {
  for (Menu_Victory* victory : runtime.FindObjectsOfType<Menu_Victory>(true)) {
    if (rt::GameObject* next = victory->Next.Get()) runtime.Destroy(*next);
    victory->Next = {};
  }
}

// A pointer: one or more gold arrows over the level's screen, shown with one lesson.
struct Arrow {
  const char* sprite;
  Vector2 anchor;
  Vector2 position;
};

rt::GameObject& Pointer(rt::Transform& canvas, const std::string& name, std::initializer_list<Arrow> arrows) {
  rt::GameObject& pointer = UiKit::Fill(canvas, name).gameObject();
  int n = 0;
  for (const Arrow& arrow : arrows)
    UiKit::Picture(pointer.transform(), "Arrow" + std::to_string(++n), arrow.sprite, arrow.anchor, arrow.position,
                   {76, 76});
  return pointer;
}

// A pointer that the guide moves onto a point (of the battlefield, or the edge of a
// control): an arrow `rise` above the point pointing down at it, or below it pointing up.
rt::GameObject& MovingPointer(rt::Transform& canvas, const std::string& name, float rise, bool fromBelow = false) {
  rt::GameObject& pointer = UiKit::Widget(canvas, name, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject();
  UiKit::Picture(pointer.transform(), "Arrow", fromBelow ? "icon_hint_up" : "icon_hint_down", {0.5f, 0.5f},
                 {0, fromBelow ? -rise : rise}, {76, 76});
  return pointer;
}

// The control of the level's interface called `name`, for a pointer to stand on.
rt::Handle<rt::RectTransform> Control(rt::Runtime& runtime, const char* name) {
  for (const MenuManager* menu : runtime.FindObjectsOfType<MenuManager>(true))
    if (rt::GameObject* control = menu->UI ? menu->UI->FindChild(name) : nullptr)
      return control->GetComponent<rt::RectTransform>();
  return {};
}

// What the lessons watch, read from the level as it plays.

int ArchersBought() {
  int bought = 0;
  for (const AddAndUpgradePlayer* slot : rt::FindObjectsOfType<AddAndUpgradePlayer>()) bought += slot->currentPlayer + 1;
  return bought;
}

// The "+" of the first empty slot, or the first slot's upgrade marker when none is empty.
std::optional<rt::Vector3> SlotMarker() {
  const AddAndUpgradePlayer* first = nullptr;
  for (const AddAndUpgradePlayer* slot : rt::FindObjectsOfType<AddAndUpgradePlayer>()) {
    if (slot->currentPlayer < 0 && slot->addIcon) return slot->addIcon->transform().position();
    if (first == nullptr) first = slot;
  }
  if (first && first->upgradeIcon) return first->upgradeIcon->transform().position();
  return std::nullopt;
}

bool EnemyInView() {
  const rt::Camera* camera = rt::Camera::main();
  if (camera == nullptr) return false;
  const float centre = camera->transform().position().x;
  const float half = camera->orthographicSize * camera->aspect();
  for (const SmartEnemyGrounded* enemy : rt::FindObjectsOfType<SmartEnemyGrounded>())
    if (!enemy->isDead && std::fabs(enemy->transform().position().x - centre) < half * 0.9f) return true;
  return false;
}

bool BoostRunning() {
  const BoostItemUI* boosts = BoostItemUI::Instance.Get();
  return boosts && (boosts->isDoubleArrowRunning() || boosts->isPoisonArrowRunning() || boosts->isFrezzeArrowRunning());
}

bool SpellCast() { return AffectZoneManager::Instance && AffectZoneManager::Instance->isAffectZoneWorking; }

float CameraX() {
  const rt::Camera* camera = rt::Camera::main();
  return camera ? camera->transform().position().x : 0.0f;
}

// A test against where things stood when the lesson first asked: true once `now()` is
// `by` or more above (or away from) that.
std::function<bool()> Grown(std::function<float()> now, float by, bool eitherWay = false) {
  return [now = std::move(now), by, eitherWay, from = std::optional<float>()]() mutable {
    const float value = now();
    if (!from) from = value;
    const float change = value - *from;
    return (eitherWay ? std::fabs(change) : change) >= by;
  };
}

void BuildLessons(rt::Runtime& runtime) {
  // Drawn under the level's panels (pause, victory) and over its HUD.
  rt::GameObject& canvas = MenuCanvas::Make(runtime, "TutorialCanvas", 5);
  auto& guide = canvas.AddComponent<TutorialGuide>();
  // Each lesson points at what it is about, on the level's interface as it is laid out; the
  // panel sits right of the fortress and below the HUD's top row (the speed button under the
  // pause button included), over the sky, so no arrow and no control lies under it.
  rt::Transform& at = canvas.transform();
  constexpr Vector2 kCentre{0.5f, 0.5f};
  using Lesson = TutorialGuide::Lesson;
  Lesson wall;
  wall.tip = "tutorial.wall";
  // From below: above the "+" the HUD's counters may lie.
  wall.pointer = &MovingPointer(at, "PointWall", 60, true);
  wall.done = Grown([] { return static_cast<float>(ArchersBought()); }, 1.0f);
  wall.pointAt = SlotMarker;
  Lesson boost;
  boost.tip = "tutorial.boost";
  boost.pointer = &MovingPointer(at, "PointBoosts", 50);
  boost.ready = EnemyInView;
  boost.done = BoostRunning;
  boost.pointAtWidget = Control(runtime, PowersBuilder::kBoostButton);
  Lesson spell;
  spell.tip = "tutorial.spell";
  spell.pointer = &MovingPointer(at, "PointSpells", 50);
  spell.ready = EnemyInView;
  spell.done = SpellCast;
  spell.pointAtWidget = Control(runtime, "FrostButton");
  Lesson drag;
  drag.tip = "tutorial.drag";
  drag.pointer = &Pointer(at, "PointField", {{"icon_hint_left", kCentre, {-60, -40}}});
  drag.done = Grown(CameraX, 1.5f, true);
  Lesson last;
  last.tip = "tutorial.last";
  last.pointer = &MovingPointer(at, "PointExperience", 50, true);
  last.pointAtWidget = Control(runtime, "ExpPlate");
  last.pointFromBelow = true;
  guide.lessons = {wall, boost, spell, drag, last};

  rt::GameObject& panel = UiKit::Widget(at, TutorialScene::kGuide, kTop, {150, -315}, {860, 150}).gameObject();
  guide.Panel = &panel;
  rt::Transform& root = panel.transform();
  // The plate takes no touches: the field under it stays the player's to drag and tap.
  UiKit::Fill(root, "Plate").gameObject().AddComponent<rt::Image>().color = kPlate;
  guide.tipTxt = &UiKit::Fit(UiKit::Label(root, "Tip", "", 30, {0.5f, 0.5f}, {-75, 0}, {680, 130}, UiKit::kCream));
  guide.counterTxt = &UiKit::Label(root, "Counter", "", 24, {1.0f, 1.0f}, {-60, -24}, {100, 36}, UiKit::kGold);
  rt::Button& next =
      UiKit::TextButton(root, "NextTipButton", rt::TextKey{"tutorial.ok"}, 36, UiKit::kGreen, {1.0f, 0.5f}, {-80, -14}, {130, 80});
  UiKit::Bind(next, guide, [](TutorialGuide& g) { g.Next(); });
  guide.nextButton = &next.gameObject();
}

void Hide(const rt::Handle<rt::GameObject>& panel, std::initializer_list<const char*> names) {
  if (!panel) return;
  for (const char* name : names)
    if (rt::GameObject* part = panel->FindChild(name)) part->SetActive(false);
}

// The tutorial's coins are a scratch purse that is gone at home: neither the HUD nor the
// victory panel shows them, and the panel's health left takes the middle of its row.
void HideCoins(rt::Runtime& runtime) {
  for (const MenuManager* menu : runtime.FindObjectsOfType<MenuManager>(true)) {
    Hide(menu->UI, {"CoinPlate", "CoinIcon", "CoinText"});
    Hide(menu->VictotyUI, {"CoinsEarnedPlate", "CoinsEarnedIcon", "CoinsEarnedText"});
    rt::GameObject* plate = menu->VictotyUI ? menu->VictotyUI->FindChild("HealthLeftPlate") : nullptr;
    auto* plateRect = plate ? plate->GetComponent<rt::RectTransform>() : nullptr;
    if (plateRect == nullptr) continue;
    const float shift = -plateRect->anchoredPosition.x;
    for (const char* name : {"HealthLeftPlate", "HealthLeftIcon", "HealthLeftText"})
      if (rt::GameObject* part = menu->VictotyUI->FindChild(name))
        if (auto* rect = part->GetComponent<rt::RectTransform>()) rect->anchoredPosition.x += shift;
  }
}

}  // namespace

void TutorialScene::Register(rt::Runtime& runtime) { runtime.RegisterScene(kName, Build); }

void TutorialScene::Build(rt::Runtime& runtime) {
  // First, so every part of the level reads and writes the scratch save.
  runtime.CreateObject("TutorialSandbox").AddComponent<TutorialSandbox>();
  PlayingScene::Build(runtime);
  // A practice level: its end brings no advert.
  for (GameManager* game : runtime.FindObjectsOfType<GameManager>(true)) game->adsAtLevelEnd = false;
  DropNextLevel(runtime);
  HideCoins(runtime);
  BuildLessons(runtime);
}

}  // namespace content
