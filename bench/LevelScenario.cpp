#include "LevelScenario.h"

#include <unistd.h>

#include <fstream>
#include <system_error>
#include <vector>

#include "content/ArcherTemplates.h"
#include "content/GameContent.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/Player_Archer.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyMeleeAttack.h"
#include "game/combat/EnemyRangeAttack.h"
#include "game/combat/EnemyThrowAttack.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnemyManager.h"
#include "game/level/TheFortrest.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/store/Store.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
// The mixed roster: walkers with blows, throwers, shooters and the heavy one. Left out: the
// caller of minions and the bomber, whose numbers change as the fight goes on.
const char* const kRoster[] = {"EnemySoldier", "EnemyAxeThrower", "EnemyArcher", "EnemyGiant", "EnemySoldier",
                               "EnemyBurrower"};
constexpr int kHealth = 100000000;
constexpr float kBlow = 0.001f;
// The level's only wave waits longer than any benchmark runs: the spawner stays idle and
// the level never ends.
const char* const kLevels = R"({"levels": [{"level": 1, "defaultExp": 100000, "backgroundSprite": "Background1",
  "Waves": [{"wait": 1000000, "enemySpawns": [{"enemy": "EnemySoldier", "wait": 0, "numberEnemy": 1, "rate": 1}]}]}]})";

}  // namespace

LevelScenario::LevelScenario(int enemies, int archers) {
  rt::Log::SetEcho(false);
  rt::Assets::UseFolder(FORTRESS_ASSET_DIR);
  std::string pattern = (fs::temp_directory_path() / "fortress-scenario-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    Fail("no scratch folder");
    return;
  }
  folder_ = pattern;
  const fs::path levels = folder_ / "levels.json";
  std::ofstream(levels) << kLevels;

  rt::Store::SetCurrent(&store_);
  runtime_ = std::make_unique<rt::Runtime>();
  rt::Random::InitState(20261224);
  content::GameContent::SetLevelsPath(levels);
  if (!content::GameContent::Register(*runtime_)) {
    Fail("the game's content did not register");
    return;
  }
  content::GameContent::Start(*runtime_, 1);
  // The level menu starts the level one second in.
  for (int i = 0; i < 90; ++i) Frame();
  if (!GameManager::Instance || GameManager::Instance->State != GameManager::GameState::Playing) {
    Fail("the level did not start");
    return;
  }
  LevelEnemyManager* spawner = LevelEnemyManager::Instance.Get();
  const TheFortrest* fortress = rt::FindObjectOfType<TheFortrest>();
  if (spawner == nullptr || fortress == nullptr || spawner->spawnPositions.empty()) {
    Fail("no spawner, spawn point or fortress");
    return;
  }

  // More archers beside the two the level put on its towers, shoulder to shoulder (the
  // wall's slots keep theirs inactive until the player buys them).
  const rt::Template* archer = runtime_->templates().Find(content::ArcherTemplates::kArcher);
  std::vector<rt::GameObject*> placed;
  for (const auto& object : runtime_->objects())
    if (object->IsAlive() && object->activeInHierarchy() && object->GetComponent<Player_Archer>() != nullptr)
      placed.push_back(object.get());
  if (archer == nullptr || placed.empty()) {
    Fail("no archer template or no archer on the towers");
    return;
  }
  for (int i = static_cast<int>(placed.size()); i < archers; ++i) {
    const rt::GameObject& beside = *placed[static_cast<size_t>(i) % placed.size()];
    const float shift = 0.06f * static_cast<float>(i / static_cast<int>(placed.size())) - 0.4f;
    const rt::Vector3 at = beside.transform().position() + rt::Vector3{shift, 0.5f, 0.0f};
    runtime_->Instantiate(*archer, at, beside.transform().rotation()).name = "Archer";
  }
  // Archers too are made to last: thrown axes and arrows of enemy archers still hit them.
  for (const auto& object : runtime_->objects())
    if (auto* a = object->IsAlive() ? object->GetComponent<Player_Archer>() : nullptr) a->health = kHealth;

  // Spread between the spawn points and the fortress, as a long fight leaves them.
  const float front = fortress->transform().position().x + 2.0f;
  for (int i = 0; i < enemies; ++i) {
    const rt::Template* kind = runtime_->templates().Find(kRoster[static_cast<size_t>(i) % std::size(kRoster)]);
    const rt::Transform* point = spawner->spawnPositions[static_cast<size_t>(i) % spawner->spawnPositions.size()].Get();
    if (kind == nullptr || point == nullptr) {
      Fail("an enemy template or spawn point is missing");
      return;
    }
    const rt::Vector3 at = point->position();
    const float along = static_cast<float>(i) / static_cast<float>(enemies);
    rt::GameObject& made = rt::Instantiate(*kind, {front + (at.x - front) * along, at.y, 0.0f}, rt::Quaternion::identity());
    if (auto* enemy = made.GetComponent<Enemy>()) enemy->health = kHealth;
    if (auto* melee = made.GetComponent<EnemyMeleeAttack>()) melee->dealDamage = kBlow;
    if (auto* range = made.GetComponent<EnemyRangeAttack>()) range->damage = kBlow;
    if (auto* thrown = made.GetComponent<EnemyThrowAttack>()) thrown->damage = kBlow;
    made.transform().SetParent(&spawner->transform(), true);
    spawner->listEnemySpawned.emplace_back(&made);
    ++spawner->currentSpawn;
    ++spawner->totalEnemy;
  }
  // The fight settles: the first reach the fortress, pools fill, every routine has run.
  for (int i = 0; i < 300; ++i) Frame();
  if (LiveEnemies() != enemies) Fail("enemies were lost while the fight settled");
  if (LiveArchers() != archers) Fail("archers were lost while the fight settled: " + std::to_string(LiveArchers()) + " of " + std::to_string(archers));
}

LevelScenario::~LevelScenario() {
  runtime_.reset();
  rt::Store::SetCurrent(nullptr);
  content::GameContent::SetLevelsPath({});
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

void LevelScenario::Frame() { runtime_->RunFrame(kFrame); }

int LevelScenario::LiveArchers() const {
  int alive = 0;
  for (const auto& object : runtime_->objects())
    if (object->IsAlive() && object->activeInHierarchy())
      if (const auto* a = object->GetComponent<Player_Archer>(); a != nullptr && !a->isDead) ++alive;
  return alive;
}

int LevelScenario::ArrowsInFlight() const {
  int flying = 0;
  for (const auto& object : runtime_->objects())
    if (object->IsAlive() && object->activeInHierarchy() && object->GetComponent<ArrowProjectile>() != nullptr) ++flying;
  return flying;
}

int LevelScenario::LiveEnemies() const {
  if (!LevelEnemyManager::Instance) return 0;
  int alive = 0;
  for (const auto& enemy : LevelEnemyManager::Instance->listEnemySpawned)
    if (enemy && enemy->activeInHierarchy()) ++alive;
  return alive;
}

}  // namespace bench
