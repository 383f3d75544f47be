#include "content/TutorialScene.h"

#include <initializer_list>
#include <string>

#include "content/LevelMenuBuilder.h"
#include "content/MenuCanvas.h"
#include "content/PlayingScene.h"
#include "content/UiKit.h"
#include "game/archers/ArrowProjectile.h"
#include "game/ui/level/Menu_Victory.h"
#include "game/ui/level/Tutorial.h"
#include "game/ui/menus/TutorialGuide.h"
#include "game/ui/menus/TutorialSandbox.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"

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

void BuildLessons(rt::Runtime& runtime) {
  // Drawn under the level's panels (pause, victory) and over its HUD.
  rt::GameObject& canvas = MenuCanvas::Make(runtime, "TutorialCanvas", 5);
  auto& guide = canvas.AddComponent<TutorialGuide>();
  guide.tips = {
      "Enemies march in from the right and attack your walls.",
      "Your archers aim and shoot all by themselves.",
      "Fallen enemies give experience (the blue gems): spend it on the + of the wall and on the archers below.",
      "Boosts and spells below help when a wave gets tough. Win to finish!",
  };
  // Each lesson points at what it is about, on the level's interface as it is laid out; the
  // panel sits right of the fortress and below the HUD's counters so no arrow lies under it.
  rt::Transform& at = canvas.transform();
  constexpr Vector2 kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f}, kTopLeft{0.0f, 1.0f}, kBottomLeft{0.0f, 0.0f},
      kBottomRight{1.0f, 0.0f};
  guide.pointers = {
      &Pointer(at, "PointEnemies", {{"icon_hint_left", kRight, {-90, -90}}}),
      &Pointer(at, "PointArchers", {{"icon_hint_down", kLeft, {100, 112}}, {"icon_hint_down", kLeft, {227, 112}}}),
      &Pointer(at, "PointExperience", {{"icon_hint_up", kTopLeft, {296, -200}},
                                       {"icon_hint_down", kLeft, {164, 112}},
                                       {"icon_hint_down", kBottomLeft, {265, 180}}}),
      &Pointer(at, "PointPowers", {{"icon_hint_down", kBottomLeft, {80, 180}},
                                   {"icon_hint_down", kBottomRight, {-438, 180}}}),
  };

  rt::GameObject& panel = UiKit::Widget(at, TutorialScene::kGuide, kTop, {150, -240}, {860, 150}).gameObject();
  guide.Panel = &panel;
  rt::Transform& root = panel.transform();
  auto& plate = UiKit::Fill(root, "Plate").gameObject().AddComponent<rt::Image>();
  plate.color = kPlate;
  plate.raycastTarget = true;
  guide.tipTxt = &UiKit::Label(root, "Tip", "", 30, {0.5f, 0.5f}, {-75, 0}, {680, 130}, UiKit::kCream);
  guide.counterTxt = &UiKit::Label(root, "Counter", "", 24, {1.0f, 1.0f}, {-60, -24}, {100, 36}, UiKit::kGold);
  UiKit::Bind(UiKit::TextButton(root, "NextTipButton", "OK", 36, UiKit::kGreen, {1.0f, 0.5f}, {-80, -14}, {130, 80}),
              guide, [](TutorialGuide& g) { g.Next(); });

  // The first-shot hint, on the field before the fortress; it goes for good once an arrow flies.
  rt::GameObject& hint =
      UiKit::Widget(canvas.transform(), "FirstShotHint", {0.0f, 0.5f}, {560, -70}, {420, 90}).gameObject();
  auto& group = hint.AddComponent<rt::CanvasGroup>();
  group.blocksRaycasts = false;
  UiKit::Picture(hint.transform(), "Plate", "", {0.5f, 0.5f}, {0, 0}, {420, 90}, kPlate);
  UiKit::Label(hint.transform(), "Text", "Wait: the archers shoot by themselves!", 24, {0.5f, 0.5f}, {0, 0},
               {400, 80}, UiKit::kGold);
  auto& tutorial = canvas.AddComponent<Tutorial>();
  tutorial.canvasG = &group;
  tutorial.arrowExists = [] { return rt::FindObjectOfType<ArrowProjectile>() != nullptr; };
}

}  // namespace

void TutorialScene::Register(rt::Runtime& runtime) { runtime.RegisterScene(kName, Build); }

void TutorialScene::Build(rt::Runtime& runtime) {
  // First, so every part of the level reads and writes the scratch save.
  runtime.CreateObject("TutorialSandbox").AddComponent<TutorialSandbox>();
  PlayingScene::Build(runtime);
  DropNextLevel(runtime);
  BuildLessons(runtime);
}

}  // namespace content
