#include "content/PowersBuilder.h"

#include <memory>
#include <string>

#include "content/PlacementBuilder.h"
#include "content/PowersFile.h"
#include "content/SoundBank.h"
#include "content/UiKit.h"
#include "game/archers/BackGroundControllerX.h"
#include "game/archers/CameraController.h"
#include "game/archers/Helper_Swipe.h"
#include "game/fx/AutoDestroy.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/powerups/AffectZone.h"
#include "game/powerups/AffectZoneButton.h"
#include "game/powerups/AffectZoneLook.h"
#include "game/powerups/AffectZoneManager.h"
#include "game/powerups/BoostItemUI.h"
#include "game/powerups/IncreaseGameSpeed.h"
#include "game/powerups/PanelSlide.h"
#include "game/powerups/PlateWhileText.h"
#include "game/ui/level/MenuManager.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

namespace {

using rt::Vector2;

// Anchors are fractions of the parent's rectangle with y counted upward. Offsets are measured from
// the anchor, so a widget placed from the right edge has a negative x.
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr rt::Color kPlate{0.04f, 0.07f, 0.12f, 0.6f};
// The boost button: a colour of its own, apart from the lightning spell's purple.
constexpr rt::Color kBoostColour{0.80f, 0.33f, 0.55f, 1.0f};
constexpr rt::Color kPoison{0.36f, 0.62f, 0.25f, 1.0f};
constexpr rt::Color kFrost{0.30f, 0.62f, 0.86f, 1.0f};

// The boost column slides out of the left edge above its button.
constexpr Vector2 kColumnShown{80.0f, 330.0f};
constexpr Vector2 kColumnHidden{-90.0f, 330.0f};
// The row of running boosts, right of the open column (which ends at x 142) and under the
// experience, so neither covers the other.
constexpr Vector2 kRunningAt{310.0f, -212.0f};
// The speed button under the pause and help buttons, in the sky: nothing of it or its tag
// lies over the band of the field where the zones and the enemies are, on any screen shape
// (the camera keeps the field's width, so a squarer screen shows more sky, not less).
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kSpeedButtonAt{-132.0f, -186.0f};
constexpr Vector2 kSpeedButtonSize{240.0f, 96.0f};
constexpr Vector2 kSpeedHintSize{200.0f, 40.0f};
constexpr rt::Color kHintPlate{0.04f, 0.07f, 0.12f, 0.85f};
// The bottom row, right end: the spell buttons leftward from the corner.
constexpr float kFirstSpellX = -80.0f;
// The back plate of a spell button is 110 wide, so a step of 122 leaves 12 between neighbours. The
// first plate, centred at -316, ends at -261, which is 9 short of the speed button's left edge at
// -132 - 120 = -252.
constexpr float kSpellStep = 122.0f;

// Connects a button to a method of a component. The listener holds a handle and tests it at each
// press, so a press after the target is gone does nothing.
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

// Makes two things for one boost: the button with its remaining count in the sliding column, at
// height y, and a marker with a timer in the running strip, at runningX. The returned pointers let
// BuildBoosts wire both into BoostItemUI.
BoostWidgets BoostRow(rt::Transform& column, rt::Transform& running, const std::string& name, const char* sprite,
                      rt::Color colour, float y, float runningX) {
  BoostWidgets w;
  w.button = &UiKit::IconButton(column, name + "Button", sprite, colour, kCentre, {0, y}, 96);
  w.remain = &UiKit::Label(w.button->transform(), "Remain", "x0", 24, {1.0f, 0.0f}, {-26, 16}, {48, 28}, UiKit::kCream,
                           rt::Text::Anchor::MiddleRight);
  // The running marker sits in the row under the experience, so a running boost shows its
  // seconds also while the panel is closed.
  rt::Image& plate = UiKit::Picture(running, name + "Icon", "", {0.0f, 0.5f}, {runningX, 0}, {84, 84}, kPlate);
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

  rt::Button& open = UiKit::IconButton(hud, PowersBuilder::kBoostButton, "icon_boost", kBoostColour, kBottomLeft, {80, 80});
  boosts.boostButtonAnim = &open.gameObject().AddComponent<rt::Animator>(PanelController());
  Bind(open, boosts, [](BoostItemUI& b) { b.BoostItem(); });

  // The column starts at the same position that the slide gets as its hidden one, so the closed
  // state and the first frame agree.
  rt::Image& column =
      UiKit::Picture(hud, PowersBuilder::kBoostPanel, "ui_panel", kBottomLeft, kColumnHidden, {124, 340});
  column.raycastTarget = true;
  boosts.boostItemAnim = &column.gameObject().AddComponent<rt::Animator>(PanelController());
  auto& slide = column.gameObject().AddComponent<PanelSlide>();
  slide.shownPosition = kColumnShown;
  slide.hiddenPosition = kColumnHidden;

  rt::Transform& running = UiKit::Widget(hud, "ActiveIcons", kTopLeft, kRunningAt, {300, 84}).transform();
  boosts.activeIcons = &running.gameObject();
  // Rows sit 106 apart and the buttons are 96 high, which leaves 10 between them; the outer ones
  // reach 106 + 48 = 154, inside the column's half height of 170. In the running strip the 84 wide
  // markers sit 90 apart and cover 0 to 264 of its 300.
  const BoostWidgets da = BoostRow(column.transform(), running, "DoubleArrow", "icon_double_arrow", UiKit::kOrange,
                                   106, 42);
  const BoostWidgets pa = BoostRow(column.transform(), running, "PoisonArrow", "icon_poison_arrow", kPoison, 0, 132);
  const BoostWidgets fa = BoostRow(column.transform(), running, "FreezeArrow", "icon_freeze_arrow", kFrost, -106, 222);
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
  // One wide button carries its own label; its chevrons are the marker that blinks when fast.
  rt::RectTransform& rect = UiKit::Widget(hud, PowersBuilder::kSpeedButton, kTopRight, kSpeedButtonAt, kSpeedButtonSize);
  auto& face = rect.gameObject().AddComponent<rt::Image>();
  face.sprite = "ui_button";
  face.color = UiKit::kOrange;
  auto& button = rect.gameObject().AddComponent<rt::Button>();
  button.targetGraphic = &face;
  Bind(button, speed, [](IncreaseGameSpeed& s) { s.ChangeSpeed(); });
  speed.blinkingObj = &UiKit::Picture(rect.transform(), "Blink", "icon_speed", {0.0f, 0.5f}, {42, 3}, {48, 48}).gameObject();
  speed.speedTxt = &UiKit::Label(rect.transform(), "SpeedText", rt::TextKey{"hud.speed", {"1"}}, 26, {1.0f, 0.5f}, {-88, 3}, {164, 40},
                                 rt::Color::white());
  // A tag under the button pointing up into it, still in the sky.
  const Vector2 hintAt{kSpeedButtonAt.x, kSpeedButtonAt.y - kSpeedButtonSize.y * 0.5f - kSpeedHintSize.y * 0.5f - 6.0f};
  rt::GameObject& hint = UiKit::Widget(hud, "SpeedHint", kTopRight, hintAt, kSpeedHintSize).gameObject();
  UiKit::Picture(hint.transform(), "Plate", "", kCentre, {0, 0}, kSpeedHintSize, kHintPlate);
  UiKit::Picture(hint.transform(), "Arrow", "icon_hint_up", kCentre, {-kSpeedHintSize.x * 0.5f + 22, 0}, {34, 34});
  UiKit::Label(hint.transform(), "Text", rt::TextKey{"hud.go_faster"}, 24, kCentre, {16, 0}, {kSpeedHintSize.x - 40, 40}, UiKit::kGold);
  speed.helperObj = &hint;
}

// ---- Area spells ---------------------------------------------------------------------------

// Zones draw over the ground and under the combatants.
constexpr int kZoneSortingOrder = -10;
// Above the zones' order, so a spell's effects draw over its zone picture.
constexpr int kFXSortingOrder = 20;

void BuildEffect(rt::GameObject& object, const char* sprite, rt::Vector2 size, float lifetime) {
  auto& picture = object.AddComponent<rt::SpriteRenderer>();
  picture.sprite = rt::SpriteLibrary::Get(sprite);
  picture.size = size;
  picture.sortingOrder = kFXSortingOrder;
  auto& end = object.AddComponent<AutoDestroy>();
  // These effects are preloaded into a pool, so the end of their life has to switch the object off
  // and leave it for reuse; destroying it would drain the pool.
  end.onlyDisactive = true;
  end.destroyAfterTime = lifetime;
}

// One row of the spell button table. The tuning field is a pointer to a member, so the table stays
// constant while the numbers come from whichever PowersConfig is passed in: the lightning row
// reads config.lighting.
struct SpellLook {
  AffectZoneType type;
  const char* name;
  const char* icon;
  rt::Color colour;
  const PowersConfig::Zone PowersConfig::*tuning;
};

constexpr rt::Color kLightning{0.47f, 0.36f, 0.82f, 1.0f};
// The order sets the places. BuildZoneButtons steps leftward through the table, so lightning lands
// at x -316, frost at -438 and poison at -560.
const SpellLook kSpells[] = {
    {AffectZoneType::Lighting, "LightningButton", "icon_lightning", kLightning, &PowersConfig::lighting},
    {AffectZoneType::Frozen, "FrostButton", "icon_frost", kFrost, &PowersConfig::frost},
    {AffectZoneType::Poison, "PoisonButton", "icon_poison", kPoison, &PowersConfig::poison},
};

void BuildZoneButtons(rt::Transform& hud, const PowersConfig& config) {
  float x = kFirstSpellX;
  for (const SpellLook& spell : kSpells) {
    // A gold rim round the button whose spell waits for its zone.
    rt::GameObject& picked =
        UiKit::Picture(hud, std::string(spell.name) + "Picked", "ui_button", kBottomRight, {x, 80}, {132, 132}, UiKit::kGold)
            .gameObject();
    picked.SetActive(false);
    UiKit::Picture(hud, std::string(spell.name) + "Back", "ui_button", kBottomRight, {x, 80}, {110, 110}, UiKit::kTrack);
    rt::Button& button = UiKit::IconButton(hud, spell.name, spell.icon, spell.colour, kBottomRight, {x, 80});
    // The face fills round as the spell recharges.
    auto* face = button.gameObject().GetComponent<rt::Image>();
    face->type = rt::Image::Type::Filled;
    face->fillMethod = rt::Image::FillMethod::Radial360;
    face->fillOrigin = 2;
    button.gameObject().AddComponent<rt::CanvasGroup>();
    auto& zoneButton = button.gameObject().AddComponent<AffectZoneButton>();
    zoneButton.affectType = spell.type;
    zoneButton.delayOnStart = config.zoneDelayOnStart;
    zoneButton.coolDown = (config.*spell.tuning).coolDown;
    zoneButton.pickedMark = &picked;
    // The seconds left read on a plate over the middle of the button while it recharges,
    // inside the bottom row, so no part of it lies over the field.
    rt::Image& plate = UiKit::Picture(button.transform(), "TimerPlate", "", kCentre, {0, 0}, {72, 46}, UiKit::kTrack);
    zoneButton.timerTxt = &UiKit::Label(button.transform(), "Timer", "", 32, kCentre, {0, 0}, {72, 46}, UiKit::kGold);
    auto& shown = plate.gameObject().AddComponent<PlateWhileText>();
    shown.label = zoneButton.timerTxt;
    shown.plate = &plate;
    x -= kSpellStep;
  }
}

// Creates one trigger box per configured slot and enters it in the manager's list. Each slot is
// given numbers, effect and sound for all three spells, so none is tied to a single spell. An
// empty slot list adds no zones.
void BuildZoneSlots(rt::Runtime& runtime, AffectZoneManager& manager, const PowersConfig& config) {
  const int layer = rt::Layers::NameToLayer(PowersBuilder::kZoneLayer);
  // A negative index means the layer name is unknown. Then neither the manager's mask nor the
  // slots' own layer is touched; the two have to change together, or the mask would look for slots
  // on a layer they are not on.
  if (layer >= 0) manager.zoneLayers = rt::LayerMask::Of(layer);
  const rt::Template* lightningFX = runtime.templates().Find(PowersBuilder::kLightningFX);
  const rt::Template* frostFX = runtime.templates().Find(PowersBuilder::kFrostFX);
  const rt::Template* poisonFX = runtime.templates().Find(PowersBuilder::kPoisonFX);
  // The scene's pool, found in the scene: while the scene is built its creation hook (which
  // sets SpawnSystemHelper::instance) has not run yet.
  if (auto* pool = runtime.FindObjectOfType<SpawnSystemHelper>())
    for (const rt::Template* fx : {lightningFX, frostFX, poisonFX})
      if (fx) {
        // The two lists run in parallel, so each effect needs a push to both. With all three
        // templates found, the pool is asked for 3 x 8 = 24 objects; a template that was not found
        // is left out of both lists.
        pool->objectsToPreload.push_back(fx);
        pool->objectsToPreloadTimes.push_back(PowersBuilder::kFXPoolSize);
      }
  int n = 0;
  for (const PowersConfig::Rect& r : config.zoneSlots) {
    rt::GameObject& slot = runtime.CreateObject(std::string(PowersBuilder::kZoneSlot) + std::to_string(++n));
    if (layer >= 0) slot.layer = layer;
    // The configured x and y are the centre of the slot: the box and the effect spread evenly
    // around the object's position, and the marker is offset from it.
    slot.transform().SetPosition({r.x, r.y, 0.0f});
    auto& box = slot.AddComponent<rt::BoxCollider2D>();
    box.size = {r.width, r.height};
    box.isTrigger = true;
    auto& zone = slot.AddComponent<AffectZone>();
    zone.lightingActiveTime = config.lighting.activeTime;
    zone.lightingDamage = config.lighting.damage;
    zone.lightingRate = config.lighting.rate;
    zone.lightingFX = lightningFX;
    zone.lightingSound = SoundBank::Get("lightning");
    zone.frozenAffectTime = config.frost.activeTime;
    zone.frozenDamage = config.frost.damage;
    zone.frozenFX = frostFX;
    zone.forzenSound = SoundBank::Get("frost");
    zone.poisonActiveTime = config.poison.activeTime;
    // The config has one time for poison. It fills both the zone's active time and its affect
    // time, so the two cannot be tuned apart.
    zone.poisonAffectTime = config.poison.activeTime;
    zone.poisonDamage = config.poison.damage;
    zone.poisonRate = config.poison.rate;
    zone.poisonFX = poisonFX;
    zone.poisonSound = SoundBank::Get("poison");
    manager.affectZoneList.emplace_back(&zone);

    // The marker lies on the ground at the slot's foot; the spell fills the slot.
    rt::GameObject& marker = runtime.CreateObject("Marker", &slot.transform());
    // The position is relative to the slot's centre: with a height of 4 the marker sits at -2 +
    // 0.3 = -1.7.
    marker.transform().SetLocalPosition({0.0f, -r.height * 0.5f + 0.3f, 0.0f});
    auto& markerPicture = marker.AddComponent<rt::SpriteRenderer>();
    markerPicture.sprite = rt::SpriteLibrary::Get("zone_slot");
    markerPicture.size = {r.width, 0.75f};
    markerPicture.sortingOrder = kZoneSortingOrder;
    rt::GameObject& effect = runtime.CreateObject("Effect", &slot.transform());
    auto& effectPicture = effect.AddComponent<rt::SpriteRenderer>();
    // The effect picture gets a size but no sprite here. AffectZoneLook receives the picture
    // together with the three sprite names to choose from.
    effectPicture.size = {r.width, r.height};
    effectPicture.sortingOrder = kZoneSortingOrder;
    auto& look = slot.AddComponent<AffectZoneLook>();
    look.zone = &zone;
    look.marker = &markerPicture;
    look.effect = &effectPicture;
    look.lightingSprite = "zone_lightning";
    look.frozenSprite = "zone_frost";
    look.poisonSprite = "zone_poison";
  }
}

void BuildSwipeHint(rt::Transform& hud, rt::GameObject& powers, const PowersConfig& config) {
  // High in the sky, off the field's middle where the enemies fight.
  rt::GameObject& hint = UiKit::Widget(hud, "SwipeHint", kCentre, {0, 120}, {460, 150}).gameObject();
  UiKit::Picture(hint.transform(), "Plate", "", kCentre, {0, 0}, {460, 150}, kPlate);
  UiKit::Picture(hint.transform(), "Arrows", "icon_swipe", kCentre, {0, 28}, {180, 90});
  UiKit::Label(hint.transform(), "Text", rt::TextKey{"hud.drag"}, 26, kCentre, {0, -44}, {450, 40}, UiKit::kCream);
  auto& helper = powers.AddComponent<Helper_Swipe>();
  helper.helperObj = &hint;
  helper.showHelperIfCameraIdle = config.camera.idleHint;
  // Its corner button puts it away for good; without one it came back in every level until
  // the player dragged the field.
  Bind(UiKit::IconButton(hint.transform(), "CloseButton", "icon_close", UiKit::kRed, kCentre, {218, 63}, 72), helper,
       [](Helper_Swipe& h) { h.DontShowAgain(); });
}

}  // namespace

// Copies the drag limits and speeds onto a new CameraController. The left limit is below the right
// one from either source: the reader refuses anything else, and the built-in pair is -6 and 1000.
void PowersBuilder::BuildCameraControl(rt::GameObject& camera) {
  const PowersConfig& config = PowersFile::Current();
  auto& control = camera.AddComponent<CameraController>();
  control.limitLeft = config.camera.limitLeft;
  control.limitRight = config.camera.limitRight;
  control.moveSpeed = config.camera.moveSpeed;
  control.distanceScale = config.camera.distanceScale;
}

// One component moves both layers, each with its own factor. With the built-in values, 0.1 and 1,
// the background gets a tenth of the ground's.
void PowersBuilder::BuildParallax(rt::GameObject& backdrop, rt::SpriteRenderer& background, rt::SpriteRenderer& ground) {
  const PowersConfig& config = PowersFile::Current();
  auto& scroll = backdrop.AddComponent<BackGroundControllerX>();
  scroll.autoScrolling = false;
  scroll.timeBase = BackGroundControllerX::Follow::EveryFrame;
  scroll.Background = &background;
  scroll.speedBG = config.camera.parallaxBackground;
  scroll.Forceground = &ground;
  scroll.speedFG = config.camera.parallaxGround;
}

// The last number of each recipe is the effect's lifetime. It is fixed here and does not follow
// activeTime in the config, so a longer zone does not lengthen its effects.
void PowersBuilder::Register(rt::TemplateRegistry& templates) {
  templates.Register(kLightningFX, [](rt::GameObject& o) { BuildEffect(o, "fx_lightning", {0.8f, 2.0f}, 0.5f); });
  templates.Register(kFrostFX, [](rt::GameObject& o) { BuildEffect(o, "fx_frost", {0.9f, 0.9f}, 3.0f); });
  templates.Register(kPoisonFX, [](rt::GameObject& o) { BuildEffect(o, "fx_poison", {0.9f, 0.9f}, 3.0f); });
}

void PowersBuilder::BuildInterface(rt::Runtime& runtime, MenuManager& menu) {
  // Without a HUD nothing is built, not even the powers object or the zone slots on the field.
  if (!menu.UI) return;
  const PowersConfig& config = PowersFile::Current();
  rt::Transform& hud = menu.UI->transform();
  rt::GameObject& powers = runtime.CreateObject(kPowers);
  BuildBoosts(runtime, hud, powers, config);
  BuildSpeedToggle(hud, powers, config);
  BuildZoneButtons(hud, config);
  BuildSwipeHint(hud, powers, config);
  // The manager joins the other components on the powers object, while the slots it lists are
  // created as scene objects of their own, outside the HUD.
  BuildZoneSlots(runtime, powers.AddComponent<AffectZoneManager>(), config);
  PlacementBuilder::Build(runtime, hud);
}

}  // namespace content
