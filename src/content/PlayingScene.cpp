#include "content/PlayingScene.h"

#include <charconv>
#include <optional>
#include <string>

#include "content/EnemySpawnerBuilder.h"
#include "content/EnemyTemplates.h"
#include "content/BattlefieldBuilder.h"
#include "content/FortressBuilder.h"
#include "content/GameContent.h"
#include "content/LevelMenuBuilder.h"
#include "content/LevelSetupBuilder.h"
#include "content/RunWideObjects.h"
#include "content/PowersBuilder.h"
#include "content/SoundBank.h"
#include "content/UiTemplates.h"
#include "game/archers/FixedCamera.h"
#include "game/audio/SoundManager.h"
#include "game/fx/UpdateBackground.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/BatterySaverToggle.h"
#include "game/ui/menus/LargerTextToggle.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/ui/level/FloatingTextManager.h"
#include "game/ui/level/MenuManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace content {

namespace {
// The sky colour of the backdrop, so a screen of another shape shows no seam at its edges.
// The camera's half-height at the design resolution (GameMode's 1280 x 720).
constexpr float kDesignHalfHeight = 5.0f;
constexpr rt::Color kSky{0.549f, 0.769f, 0.918f, 1.0f};
// The backdrop rides with the camera, 20 units behind it (world z 10); its grass line meets
// the fortress's foot. Its pictures tile across a width that covers the widest screens.
constexpr rt::Vector3 kBackdropOffset{0.0f, 0.0f, 20.0f};
constexpr float kBackdropWidth = 64.0f;
constexpr int kBackdropSortingOrder = -100;
// The ground strip in front of it stays with the battlefield (parallax factor 1), so the
// fortress and the enemies never slide on it; its top lies just above the ground's.
constexpr rt::Vector3 kGroundStripOffset{0.0f, -4.25f, 19.0f};
constexpr int kGroundStripSortingOrder = -90;

// What the camera clears to: the sky at the top of the level's backdrop, the colour its
// picture paints first (the fill of its full-size back rectangle). A view reaching past the
// picture's edge then shows the same sky, not a band of the first world's blue over the
// desert or the night.
rt::Color SkyOf(const rt::SpriteRef& backdrop) {
  if (!backdrop) return kSky;
  const std::optional<std::string> picture = rt::Assets::Read(rt::SpriteLibrary::AssetPath(backdrop->name));
  if (!picture) return kSky;
  constexpr std::string_view kFill = "fill=\"#";
  const size_t at = picture->find(kFill);
  if (at == std::string::npos || at + kFill.size() + 6 > picture->size()) return kSky;
  const char* digits = picture->data() + at + kFill.size();
  unsigned rgb = 0;
  const auto [end, error] = std::from_chars(digits, digits + 6, rgb, 16);
  if (error != std::errc() || end != digits + 6) return kSky;
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// The ground under the enemies' feet belongs to the world's look: a backdrop may come with a
// ground of its own, "<backdrop>_ground"; the others stand on the grassy strip.
std::string GroundOf(const rt::SpriteRef& backdrop) {
  if (backdrop) {
    const std::string own = backdrop->name + "_ground";
    if (rt::Assets::Read(rt::SpriteLibrary::AssetPath(own))) return own;
  }
  return "ground_strip";
}
}  // namespace

void PlayingScene::Register(rt::Runtime& runtime) {
  UiTemplates::Register(runtime.templates());
  PowersBuilder::Register(runtime.templates());
  runtime.RegisterScene(kName, Build);
}

void RegisterPlayingScene(rt::Runtime& runtime) { PlayingScene::Register(runtime); }

void PlayingScene::Build(rt::Runtime& runtime) {
  // The trace's times count from here, so a level's events read the same however it was entered.
  rt::Trace::SetClockOrigin();
  // Named as the runtime knows it: the tutorial builds its level with these parts too.
  rt::Trace::Emit("scene", {{"name", runtime.activeScene().name}});
  EnsureLevelSetup(runtime);
  // Battery saver: a level is drawn at most 30 times a second, and the run's loop (window or
  // headless) steps it two frames a pass.
  runtime.System<rt::SdlRenderer>().SetDrawRateCap(GlobalValue::BatterySaver() ? BatterySaverToggle::kFramesPerSecond
                                                                                : 0);
  // The player's text size, for a level entered directly (--level) as for one from the menu.
  LargerTextToggle::Apply();
  // A level entered directly (--level) has not been through the menu that makes these.
  RunWideObjects::EnsureGameMode(runtime);
  RunWideObjects::EnsureAds(runtime);
  RunWideObjects::EnsureSaveNotice(runtime);
  BuildCamera(runtime);
  BuildBackdrop(runtime);
  BuildLevelState(runtime);
  BuildPool(runtime);
  BuildBattlefield(runtime);
  BuildInterface(runtime);
}

void PlayingScene::EnsureLevelSetup(rt::Runtime& /*runtime*/) {
  if (GameLevelSetup::Instance) return;
  GameContent::BuildLevelSetup();
}

rt::Camera& PlayingScene::BuildCamera(rt::Runtime& runtime) {
  rt::GameObject& object = runtime.CreateObject("Main Camera");
  object.tag = "MainCamera";
  object.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& camera = object.AddComponent<rt::Camera>();
  camera.orthographicSize = kDesignHalfHeight;
  // The field as wide on every screen as at the design's 16:9, its ground as high above the
  // bottom row of buttons.
  auto& fixed = object.AddComponent<FixedCamera>();
  fixed.orthographicSize = kDesignHalfHeight;
  fixed.keepBottomEdge = true;
  camera.backgroundColor = SkyOf(GameLevelSetup::Instance ? GameLevelSetup::Instance->GetBackground() : nullptr);
  PowersBuilder::BuildCameraControl(object);
  return camera;
}

void PlayingScene::BuildBackdrop(rt::Runtime& runtime) {
  rt::GameObject* camera = runtime.FindObject("Main Camera");
  rt::GameObject& object = runtime.CreateObject("Backdrop", camera ? &camera->transform() : nullptr);
  object.transform().SetLocalPosition(kBackdropOffset);
  auto& renderer = object.AddComponent<rt::SpriteRenderer>();
  renderer.sortingOrder = kBackdropSortingOrder;
  renderer.tiled = true;
  object.AddComponent<UpdateBackground>();
  // UpdateBackground picks the level's picture on activation; the drawn size follows it.
  const rt::SpriteRef first = rt::SpriteLibrary::Get("Background1");
  renderer.size = {kBackdropWidth, first ? first->worldSize().y : 10.6f};

  rt::GameObject& ground = runtime.CreateObject("GroundStrip", camera ? &camera->transform() : nullptr);
  ground.transform().SetLocalPosition(kGroundStripOffset);
  auto& strip = ground.AddComponent<rt::SpriteRenderer>();
  strip.sprite = rt::SpriteLibrary::Get(GroundOf(GameLevelSetup::Instance ? GameLevelSetup::Instance->GetBackground() : nullptr));
  strip.tiled = true;
  strip.sortingOrder = kGroundStripSortingOrder;
  strip.size = {kBackdropWidth, strip.sprite ? strip.sprite->worldSize().y : 2.3f};
  PowersBuilder::BuildParallax(object, renderer, strip);
}

GameManager& PlayingScene::BuildLevelState(rt::Runtime& runtime) {
  rt::GameObject& managers = runtime.CreateObject("GameManager");
  auto& game = managers.AddComponent<GameManager>();
  game.layerGround = rt::Layers::GetMask({"Ground"});
  game.layerEnemy = rt::Layers::GetMask({"Enemy"});
  game.layerPlayer = rt::Layers::GetMask({"Player"});
  auto& texts = managers.AddComponent<FloatingTextManager>();
  texts.FloatingText = runtime.templates().Find(UiTemplates::kFloatingText);

  SoundBank::BuildManager(runtime, "music");
  return game;
}

SpawnSystemHelper& PlayingScene::BuildPool(rt::Runtime& runtime) {
  auto& pool = runtime.CreateObject("Pool").AddComponent<SpawnSystemHelper>();
  pool.hideObjectsInHierarchy = true;
  pool.objectsToPreload.push_back(runtime.templates().Find(UiTemplates::kFloatingText));
  pool.objectsToPreloadTimes.push_back(UiTemplates::kFloatingTextPoolSize);
  // The enemies' bullets and effects come from the pool, made before the first frame.
  const std::pair<const char*, int> enemyPooled[] = {{EnemyTemplates::kBullet, EnemyTemplates::kBulletPoolSize},
                                                     {EnemyTemplates::kHitFX, EnemyTemplates::kEffectPoolSize},
                                                     {EnemyTemplates::kDisableFX, EnemyTemplates::kEffectPoolSize},
                                                     {EnemyTemplates::kExplosionFX, EnemyTemplates::kEffectPoolSize}};
  for (const auto& [name, count] : enemyPooled) {
    if (const rt::Template* source = runtime.templates().Find(name)) {
      pool.objectsToPreload.push_back(source);
      pool.objectsToPreloadTimes.push_back(count);
    }
  }
  return pool;
}

void PlayingScene::BuildBattlefield(rt::Runtime& runtime) {
  BuildFortress(runtime);
  EnemySpawnerBuilder::Build(runtime);
  BattlefieldBuilder::BuildWallTops(runtime);
  BattlefieldBuilder::BuildArchers(runtime);
}

MenuManager& PlayingScene::BuildInterface(rt::Runtime& runtime) {
  MenuManager& menu = LevelMenuBuilder::Build(runtime);
  PowersBuilder::BuildInterface(runtime, menu);
  return menu;
}

}  // namespace content
