#include "content/PlacementBuilder.h"

#include <algorithm>
#include <string>

#include "content/ArcherTypes.h"
#include "content/Economy.h"
#include "content/PowersFile.h"
#include "content/UiKit.h"
#include "game/archers/AddAndUpgradePlayer.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CharacterManager.h"
#include "game/archers/CharacterSpawnPoint.h"
#include "game/archers/GetTouchListener.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/combat/Enemy.h"
#include "game/fx/AutoDestroy.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/powerups/PlateWhileText.h"
#include "game/ui/level/HideWhenLevelEnds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

namespace {

using rt::Vector2;

constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr rt::Color kPoison{0.36f, 0.62f, 0.25f, 1.0f};
constexpr rt::Color kFrost{0.30f, 0.62f, 0.86f, 1.0f};
// The buy buttons follow the boost button (x 80) along the bottom row.
constexpr float kFirstButtonX = 204.0f;
constexpr float kButtonStep = 124.0f;
constexpr float kPlatformDepth = 0.1f;
constexpr float kMarkerSize = 0.55f;
// A slot takes touches over its archer and its marker, at least a fingertip wide: a unit is
// 45 pixels on an 800 pixel wide phone (the camera keeps the field's width), above the
// 40 pixels (7 mm on a 6 inch screen) a finger covers. It reaches a little below the wall's
// top, where a finger aiming at the archer's feet lands.
constexpr float kFingertip = 1.0f;
constexpr float kBelowWallTop = 0.15f;
constexpr int kMarkerSortingOrder = 30;
// Over the scene's backdrop (-100) and ground strip (-90), but behind anything sorted at 0 or
// above.
constexpr int kSpawnPointSortingOrder = -5;
constexpr int kUpgradeFXPoolSize = 2;

// `place` carries the entry's position counted from 1, such as "archers, slot 2", so the message
// leads straight to the line in the config.
void LogMissingType(const std::string& place, const std::string& id) {
  rt::Log::Error(std::string(PowersFile::kAsset) + ", " + place + ": no archer type \"" + id +
                 "\" in the economy; left out");
}

// An archer of `type`, made from the archer template, its type record on it.
void MakeArcherOfType(const rt::Template& archer, rt::GameObject& o, const Economy::ArcherType& type) {
  // The template runs first because the Enemy looked up below comes from it. The record is a
  // component of the same object, so each archer points at its own.
  archer.Build(o);
  UpgradedCharacterParameter& record = ArcherTypes::Add(o, type);
  if (auto* enemy = o.GetComponent<Enemy>()) enemy->upgradedCharacterID = &record;
  ArcherTypes::Dress(o, type);
}

// A sprite in the world, sized in world units, unlike UiKit::Picture, which makes pictures for the
// HUD.
rt::SpriteRenderer& Picture(rt::GameObject& o, const char* sprite, Vector2 size, int order) {
  auto& picture = o.AddComponent<rt::SpriteRenderer>();
  picture.sprite = rt::SpriteLibrary::Get(sprite);
  picture.size = size;
  picture.sortingOrder = order;
  return picture;
}

// `at` is a world position, so the marker stands there wherever its holder is.
rt::GameObject& Marker(rt::Runtime& runtime, rt::Transform& holder, const char* name, const char* sprite,
                       rt::Vector3 at) {
  rt::GameObject& marker = runtime.CreateObject(name, &holder);
  marker.transform().SetPosition(at);
  Picture(marker, sprite, {kMarkerSize, kMarkerSize}, kMarkerSortingOrder);
  return marker;
}

void BuildSlot(rt::Runtime& runtime, const rt::Template& archer, const PowersConfig::ArcherSlot& config, int n) {
  const std::string place = "archers, slot " + std::to_string(n);
  rt::GameObject& slot = runtime.CreateObject("ArcherSlot" + std::to_string(n));
  slot.transform().SetPosition({config.x, config.y + config.height * 0.5f, 0.0f});
  // From a little below the wall's top to the marker's top, over the archer standing there.
  const float touchBottom = config.y - kBelowWallTop;
  const float touchTop = config.y + config.height + kMarkerSize;
  auto& box = slot.AddComponent<rt::BoxCollider2D>();
  box.size = {std::max(config.width, kFingertip), touchTop - touchBottom};
  box.offset = {0.0f, (touchBottom + touchTop) * 0.5f - slot.transform().position().y};
  box.isTrigger = true;
  auto& upgrade = slot.AddComponent<AddAndUpgradePlayer>();
  upgrade.beginPlayer = config.beginPlayer;
  upgrade.upgradeFX = runtime.templates().Find(PlacementBuilder::kUpgradeFX);

  // The wall's top: a one-way platform the archers settle on.
  rt::GameObject& top = runtime.CreateObject(slot.name + "Top");
  if (const int ground = rt::Layers::NameToLayer("Ground"); ground >= 0) top.layer = ground;
  top.tag = "Through";
  top.transform().SetPosition({config.x, config.y - kPlatformDepth * 0.5f, 0.0f});
  top.AddComponent<rt::BoxCollider2D>().size = {config.width, kPlatformDepth};

  const rt::Vector3 stand{config.x, config.y + PlacementBuilder::kDropHeight, 0.0f};
  const rt::Quaternion facingField = rt::Quaternion::Euler({0.0f, 180.0f, 0.0f});
  for (const std::string& id : config.types) {
    const Economy::ArcherType* type = Economy::Current().FindArcher(id);
    if (type == nullptr) {
      LogMissingType(place, id);
      continue;
    }
    runtime.BeginConstruction();
    rt::GameObject& o = runtime.CreateObject("SlotArcher");
    MakeArcherOfType(archer, o, *type);
    o.transform().SetPosition(stand);
    o.transform().SetRotation(facingField);
    o.SetActive(false);
    runtime.EndConstruction();
    if (auto* enemy = o.GetComponent<Enemy>()) upgrade.Players.emplace_back(enemy);
  }
  const rt::Vector3 above{config.x, config.y + config.height + kMarkerSize * 0.5f, 0.0f};
  // The markers follow what the player can afford; their holder puts them away when the
  // level is over, won or lost.
  rt::GameObject& markers = runtime.CreateObject(slot.name + "Markers");
  markers.AddComponent<HideWhenLevelEnds>();
  upgrade.addIcon = &Marker(runtime, markers.transform(), "AddMarker", "marker_add", above);
  upgrade.upgradeIcon = &Marker(runtime, markers.transform(), "UpgradeMarker", "marker_upgrade", above);
  upgrade.addIcon->SetActive(false);
  upgrade.upgradeIcon->SetActive(false);
}

// Here r.x and r.y are the centre of the box, not its bottom edge as with a slot's y.
void BuildSpawnPoints(rt::Runtime& runtime, CharacterManager& manager, const PowersConfig& config) {
  for (const PowersConfig::Rect& r : config.archers.spawnPoints) {
    rt::GameObject& point = runtime.CreateObject("CharacterSpawnPoint");
    point.transform().SetPosition({r.x, r.y, 0.0f});
    auto& box = point.AddComponent<rt::BoxCollider2D>();
    box.size = {r.width, r.height};
    box.isTrigger = true;
    point.AddComponent<CharacterSpawnPoint>().characterManager = &manager;
    // A dashed ring on the ground under the point with an arrow into it.
    rt::GameObject& look = runtime.CreateObject("Look", &point.transform());
    // Measured from the box's bottom edge: a height of 2 gives a local y of -0.45. The picture is
    // 1.33 tall, so it reaches 0.115 below that edge.
    look.transform().SetLocalPosition({0.0f, -r.height * 0.5f + 0.55f, 0.0f});
    Picture(look, "spawn_point", {1.0f, 1.33f}, kSpawnPointSortingOrder);
    manager.spawnPoints.emplace_back(&point);
  }
}

void BuildBuyButton(rt::Runtime& runtime, rt::Transform& hud, const rt::Template& archer,
                    const PowersConfig::BuyButton& config, const Economy::ArcherType& type, float x) {
  // The archer this button sells: the archer template with the type's record.
  const std::string templateName = std::string("BoughtArcher") + type.ID;
  const rt::Template& bought = runtime.templates().Register(
      templateName, [archer = &archer, type](rt::GameObject& o) { MakeArcherOfType(*archer, o, type); });

  const rt::Color colour = type.effect == WEAPON_EFFECT::POISON   ? kPoison
                           : type.effect == WEAPON_EFFECT::FREEZE ? kFrost
                                                                  : UiKit::kSlate;
  UiKit::Picture(hud, "Buy" + type.ID + "Back", "ui_button", kBottomLeft, {x, 80}, {110, 110}, UiKit::kTrack);
  rt::Button& button = UiKit::IconButton(hud, "Buy" + type.ID, "icon_archer", colour, kBottomLeft, {x, 80});
  auto* face = button.gameObject().GetComponent<rt::Image>();
  face->type = rt::Image::Type::Filled;
  face->fillMethod = rt::Image::FillMethod::Radial360;
  face->fillOrigin = 2;
  button.gameObject().AddComponent<rt::CanvasGroup>();
  auto& buy = button.gameObject().AddComponent<BuyCharacterBtn>();
  buy.characterID = &ArcherTypes::Add(button.gameObject(), type);
  buy.character = &bought;
  buy.max = config.max;
  buy.delayOnStart = config.delayOnStart;
  buy.coolDown = config.coolDown;
  rt::Transform& t = button.transform();
  // The price (experience) along the bottom, the number alive at the top right, the weapon's
  // marker at the top left.
  UiKit::Picture(t, "ExpIcon", "icon_exp", {0.0f, 0.0f}, {22, 20}, {24, 24});
  buy.priceTxt = &UiKit::Label(t, "Price", "", 24, {1.0f, 0.0f}, {-40, 20}, {64, 30}, UiKit::kCream,
                               rt::Text::Anchor::MiddleRight);
  buy.numberTxt = &UiKit::Label(t, "Number", "", 24, {1.0f, 1.0f}, {-30, -20}, {56, 30}, UiKit::kCream,
                                rt::Text::Anchor::MiddleRight);
  buy.poisonFX = &UiKit::Picture(t, "PoisonMark", "icon_poison", {0.0f, 1.0f}, {20, -20}, {26, 26}).gameObject();
  buy.freezeFX = &UiKit::Picture(t, "FreezeMark", "icon_frost", {0.0f, 1.0f}, {20, -20}, {26, 26}).gameObject();
}

}  // namespace

void PlacementBuilder::Build(rt::Runtime& runtime, rt::Transform& hud) {
  const rt::Template* archer = runtime.templates().Find(kArcherTemplate);
  // Leaves before BeginConstruction, so the pair is never left open.
  if (archer == nullptr) return;
  const PowersConfig& config = PowersFile::Current();
  runtime.BeginConstruction();
  runtime.CreateObject("TouchListener").AddComponent<GetTouchListener>();

  const rt::Template& fx = runtime.templates().Register(kUpgradeFX, [](rt::GameObject& o) {
    Picture(o, "fx_upgrade", {1.4f, 1.4f}, kMarkerSortingOrder);
    auto& end = o.AddComponent<AutoDestroy>();
    // The effect is pooled, so a finished copy has to be switched off and kept for reuse rather
    // than destroyed.
    end.onlyDisactive = true;
    end.destroyAfterTime = 0.6f;
  });
  // The scene's pool, found in the scene: while the scene is built its creation hook (which
  // sets SpawnSystemHelper::instance) has not run yet.
  if (auto* pool = runtime.FindObjectOfType<SpawnSystemHelper>()) {
    // The two lists run in parallel, a template and its count at the same index, so both must grow
    // together. Without a pool the effect is just not preloaded.
    pool->objectsToPreload.push_back(&fx);
    pool->objectsToPreloadTimes.push_back(kUpgradeFXPoolSize);
  }
  int n = 0;
  for (const PowersConfig::ArcherSlot& slot : config.archers.slots) BuildSlot(runtime, *archer, slot, ++n);

  auto& manager = runtime.CreateObject(kCharacterManager).AddComponent<CharacterManager>();
  BuildSpawnPoints(runtime, manager, config);
  float x = kFirstButtonX;
  n = 0;
  for (const PowersConfig::BuyButton& button : config.archers.buttons) {
    // Raised before the type check, so the logged number counts skipped entries too and matches
    // the config.
    ++n;
    const Economy::ArcherType* type = Economy::Current().FindArcher(button.type);
    if (type == nullptr) {
      LogMissingType("archers, button " + std::to_string(n), button.type);
      continue;
    }
    BuildBuyButton(runtime, hud, *archer, button, *type, x);
    // Moves on only after a button was built, so a skipped entry leaves no hole: with the second
    // of three unknown, the third sits at 328.
    x += kButtonStep;
  }
  runtime.EndConstruction();
}

}  // namespace content
