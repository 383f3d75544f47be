#include "content/PowersBuilder.h"

#include <memory>
#include <string>

#include "content/PowersFile.h"
#include "content/UiKit.h"
#include "game/powerups/BoostItemUI.h"
#include "game/powerups/IncreaseGameSpeed.h"
#include "game/powerups/PanelSlide.h"
#include "game/ui/level/MenuManager.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {

using rt::Vector2;

constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr rt::Color kPlate{0.04f, 0.07f, 0.12f, 0.6f};
constexpr rt::Color kPurple{0.55f, 0.36f, 0.80f, 1.0f};
constexpr rt::Color kPoison{0.36f, 0.62f, 0.25f, 1.0f};
constexpr rt::Color kFrost{0.30f, 0.62f, 0.86f, 1.0f};

// The boost column slides out of the left edge above its button.
constexpr Vector2 kColumnShown{80.0f, 330.0f};
constexpr Vector2 kColumnHidden{-90.0f, 330.0f};

template <class Target, class Operation>
void Bind(rt::Button& button, Target& target, Operation operation) {
  button.onClick.AddListener([handle = rt::Handle<Target>(target), operation] {
    if (handle) operation(*handle);
  });
}

// The panel and its button keep their open state in an animator's bools ("show", "on");
// PanelSlide turns "show" into the slide.
std::shared_ptr<const rt::AnimatorController> PanelController() {
  static const auto controller = [] {
    auto c = std::make_shared<rt::AnimatorController>("BoostPanel");
    c->AddClip(rt::AnimationClip{"idle", 1.0f, true});
    c->AddBool("show");
    c->AddBool("on");
    c->AddState(rt::AnimatorState{"idle", "idle"});
    return c;
  }();
  return controller;
}

struct BoostWidgets {
  rt::Button* button = nullptr;
  rt::Text* remain = nullptr;
  rt::GameObject* icon = nullptr;
  rt::Text* timer = nullptr;
};

BoostWidgets BoostRow(rt::Transform& column, rt::Transform& running, const std::string& name, const char* sprite,
                      rt::Color colour, float y, float runningX) {
  BoostWidgets w;
  w.button = &UiKit::IconButton(column, name + "Button", sprite, colour, kCentre, {0, y}, 96);
  w.remain = &UiKit::Label(w.button->transform(), "Remain", "x0", 24, {1.0f, 0.0f}, {-4, 14}, {60, 30}, UiKit::kCream,
                           rt::Text::Anchor::MiddleRight);
  // The running marker sits in the row under the experience, so a running boost shows its
  // seconds also while the panel is closed.
  rt::Image& plate = UiKit::Picture(running, name + "Icon", "", kTopLeft, {runningX, 0}, {84, 84}, kPlate);
  w.icon = &plate.gameObject();
  UiKit::Picture(plate.transform(), "Picture", sprite, kCentre, {0, 10}, {52, 52});
  w.timer = &UiKit::Label(plate.transform(), "Timer", "", 24, kCentre, {0, -28}, {80, 28}, UiKit::kGold);
  return w;
}

void BuildBoosts(rt::Runtime& runtime, rt::Transform& hud, rt::GameObject& powers, const PowersConfig& config) {
  auto& boosts = powers.AddComponent<BoostItemUI>();
  boosts.DA_Time = config.boosts.doubleArrowTime;
  boosts.PA_Time = config.boosts.poisonArrowTime;
  boosts.FA_Time = config.boosts.freezeArrowTime;
  boosts.boostItemautoHide = config.boosts.autoHide;

  rt::Button& open = UiKit::IconButton(hud, PowersBuilder::kBoostButton, "icon_boost", kPurple, kBottomLeft, {80, 80});
  boosts.boostButtonAnim = &open.gameObject().AddComponent<rt::Animator>(PanelController());
  Bind(open, boosts, [](BoostItemUI& b) { b.BoostItem(); });

  rt::Image& column =
      UiKit::Picture(hud, PowersBuilder::kBoostPanel, "ui_panel", kBottomLeft, kColumnHidden, {124, 340});
  column.raycastTarget = true;
  boosts.boostItemAnim = &column.gameObject().AddComponent<rt::Animator>(PanelController());
  auto& slide = column.gameObject().AddComponent<PanelSlide>();
  slide.shownPosition = kColumnShown;
  slide.hiddenPosition = kColumnHidden;

  rt::Transform& running = UiKit::Widget(hud, "ActiveIcons", kTopLeft, {0, -212}, {300, 84}).transform();
  boosts.activeIcons = &running.gameObject();
  const BoostWidgets da = BoostRow(column.transform(), running, "DoubleArrow", "icon_double_arrow", UiKit::kOrange,
                                   106, 62);
  const BoostWidgets pa = BoostRow(column.transform(), running, "PoisonArrow", "icon_poison_arrow", kPoison, 0, 152);
  const BoostWidgets fa = BoostRow(column.transform(), running, "FreezeArrow", "icon_freeze_arrow", kFrost, -106, 242);
  boosts.DA_Button = da.button, boosts.DA_remainTxt = da.remain, boosts.DA_Icon = da.icon, boosts.DA_timerTxt = da.timer;
  boosts.PA_Button = pa.button, boosts.PA_remainTxt = pa.remain, boosts.PA_Icon = pa.icon, boosts.PA_timerTxt = pa.timer;
  boosts.FA_Button = fa.button, boosts.FA_remainTxt = fa.remain, boosts.FA_Icon = fa.icon, boosts.FA_timerTxt = fa.timer;
  Bind(*da.button, boosts, [](BoostItemUI& b) { b.ActiveDoubleArror(); });
  Bind(*pa.button, boosts, [](BoostItemUI& b) { b.ActivePoisonArrow(); });
  Bind(*fa.button, boosts, [](BoostItemUI& b) { b.ActiveFrezzeArrow(); });
  (void)runtime;
}

void BuildSpeedToggle(rt::Transform& hud, rt::GameObject& powers, const PowersConfig& config) {
  auto& speed = powers.AddComponent<IncreaseGameSpeed>();
  speed.timeSpeedUp = config.timeSpeedUp;
  rt::Button& button = UiKit::IconButton(hud, PowersBuilder::kSpeedButton, "icon_speed", UiKit::kOrange, kBottomRight,
                                         {-80, 80});
  Bind(button, speed, [](IncreaseGameSpeed& s) { s.ChangeSpeed(); });
  // A gold chevron on the button's corner: steady at normal speed, blinking when fast.
  speed.blinkingObj =
      &UiKit::Picture(button.transform(), "Blink", "icon_speed", {1.0f, 1.0f}, {-8, -8}, {40, 40}, UiKit::kGold)
           .gameObject();
  UiKit::Picture(hud, "SpeedPlate", "", kBottomRight, {-96, 166}, {170, 38}, kPlate);
  speed.speedTxt = &UiKit::Label(hud, "SpeedText", "Speed x1", 24, kBottomRight, {-96, 166}, {170, 38});
  rt::GameObject& hint = UiKit::Widget(hud, "SpeedHint", kBottomRight, {-250, 80}, {200, 90}).gameObject();
  UiKit::Picture(hint.transform(), "Arrow", "icon_hint_arrow", kCentre, {60, 0}, {70, 70});
  UiKit::Label(hint.transform(), "Text", "Faster!", 28, kCentre, {-40, 0}, {130, 40}, UiKit::kGold);
  speed.helperObj = &hint;
}

}  // namespace

void PowersBuilder::BuildInterface(rt::Runtime& runtime, MenuManager& menu) {
  if (!menu.UI) return;
  const PowersConfig& config = PowersFile::Current();
  rt::Transform& hud = menu.UI->transform();
  rt::GameObject& powers = runtime.CreateObject(kPowers);
  BuildBoosts(runtime, hud, powers, config);
  BuildSpeedToggle(hud, powers, config);
}

}  // namespace content
