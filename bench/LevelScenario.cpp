#include "LevelScenario.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "content/ArcherTemplates.h"
#include "content/ArcherTypes.h"
#include "content/Economy.h"
#include "content/GameContent.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/Player_Archer.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyCallMinion.h"
#include "game/combat/EnemyMeleeAttack.h"
#include "game/combat/EnemyRangeAttack.h"
#include "game/combat/EnemyThrowAttack.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnemyManager.h"
#include "game/level/TheFortrest.h"
#include "game/powerups/AffectZone.h"
#include "game/powerups/AffectZoneButton.h"
#include "game/powerups/AffectZoneManager.h"
#include "game/powerups/BoostItemUI.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
// The whole roster, ten at a time: nullptr is a minion of the shaman before it, which the
// shaman calls itself.
const char* const kRoster[] = {"EnemySoldier", "EnemyAxeThrower", "EnemyArcher", "EnemyGiant", "EnemyBurrower",
                               "EnemyShaman",  nullptr,           nullptr,       "EnemyBomber", "EnemySoldier"};
constexpr int kHealth = 100000000;
constexpr float kBlow = 0.001f;
// The boosts run for a day of game time: longer than any run of the scenario.
constexpr int kBoostSeconds = 86400;
// The archers reload as fast as their routine allows (the reload still waits its own
// tenths of a second around the shot).
constexpr float kShootRate = 0.1f;
// The spell button is ready again half a second after a cast: the zone lasts longer, so
// it can be cast again the moment it ends.
constexpr float kSpellCoolDown = 0.5f;
constexpr int kSettleFrames = 150;
// The enemies fight in the field, from this far in front of the fortress to the spawn
// points: a leader that walks past it is taken back to a spawn point, as the leaders of a
// long wave fall there and new enemies come in behind. The archers' targets stay that far
// off, so their arrows fly long.
constexpr float kHoldLine = 10.5f;
// The archers loose slow arrows on long high arcs (the game's are 20 units a second at a
// gravity scale of 3.5, which reach a target in a fraction of a second): each arrow is in the
// air for about a second, and about two hundred fly at once.
constexpr float kArrowSpeed = 6.0f;
constexpr float kArrowGravityScale = 0.4f;
// The level's only wave waits longer than any benchmark runs: the spawner stays idle and
// the level never ends.
const char* const kLevels = R"({"levels": [{"level": 1, "defaultExp": 100000, "backgroundSprite": "Background1",
  "Waves": [{"wait": 3600, "enemySpawns": [{"enemy": "EnemySoldier", "wait": 0, "numberEnemy": 1, "rate": 1}]}]}]})";

// Made to last and to hurt nothing, the fight stays as it is.
void MakeLasting(rt::GameObject& made) {
  if (auto* enemy = made.GetComponent<Enemy>()) enemy->health = kHealth;
  if (auto* melee = made.GetComponent<EnemyMeleeAttack>()) melee->dealDamage = kBlow;
  if (auto* range = made.GetComponent<EnemyRangeAttack>()) range->damage = kBlow;
  if (auto* thrown = made.GetComponent<EnemyThrowAttack>()) thrown->damage = kBlow;
}

bool Alive(const rt::Handle<rt::GameObject>& made) {
  if (!made || !made->activeInHierarchy()) return false;
  const Enemy* enemy = made->GetComponent<Enemy>();
  return enemy != nullptr && enemy->enemyState != ENEMYSTATE::DEATH;
}

}  // namespace

void LevelScenario::Record::Tally(const Census& census) {
  ++frames;
  arrows += census.arrowsInFlight;
  fewestArrows = std::min(fewestArrows, census.arrowsInFlight);
  fewestEnemies = std::min(fewestEnemies, census.enemies);
  fewestArchers = std::min(fewestArchers, census.archers);
  framesWithZone += census.zoneWorking ? 1 : 0;
  framesWithBoosts += census.boostsRunning ? 1 : 0;
  framesWithFrozen += census.frozen > 0 ? 1 : 0;
  framesWithPoisoned += census.poisoned > 0 ? 1 : 0;
  frozen += census.frozen;
  poisoned += census.poisoned;
}

LevelScenario::LevelScenario(int enemies, int archers) : enemies_(enemies), archers_(archers) {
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
  runtime_->SetInputSource(&input_);
  rt::Random::InitState(20261224);
  content::GameContent::SetLevelsPath(levels);
  if (!content::GameContent::Register(*runtime_)) {
    Fail("the game's content did not register");
    return;
  }
  content::GameContent::Start(*runtime_, 1);
  Build(enemies, archers);
}

void LevelScenario::Build(int enemies, int archers) {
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
  // wall's slots keep theirs inactive until the player buys them), of every type in turn.
  const rt::Template* archer = runtime_->templates().Find(content::ArcherTemplates::kArcher);
  const std::vector<content::Economy::ArcherType>& types = content::Economy::Current().archers;
  std::vector<rt::GameObject*> placed;
  for (const auto& object : runtime_->objects())
    if (object->IsAlive() && object->activeInHierarchy() && object->GetComponent<Player_Archer>() != nullptr)
      placed.push_back(object.get());
  if (archer == nullptr || placed.empty() || types.empty()) {
    Fail("no archer template, archer type or archer on the towers");
    return;
  }
  for (int i = static_cast<int>(placed.size()); i < archers; ++i) {
    const rt::GameObject& beside = *placed[static_cast<size_t>(i) % placed.size()];
    const float shift = 0.06f * static_cast<float>(i / static_cast<int>(placed.size())) - 0.4f;
    const rt::Vector3 at = beside.transform().position() + rt::Vector3{shift, 0.5f, 0.0f};
    rt::GameObject& made = runtime_->Instantiate(*archer, at, beside.transform().rotation());
    made.name = "Archer";
    const content::Economy::ArcherType& type = types[static_cast<size_t>(i) % types.size()];
    UpgradedCharacterParameter& record = content::ArcherTypes::Add(made, type);
    if (auto* shooter = made.GetComponent<Player_Archer>()) shooter->upgradedCharacterID = &record;
    content::ArcherTypes::Dress(made, type);
  }
  // Archers too are made to last: thrown axes and arrows of enemy archers still hit them.
  for (const auto& object : runtime_->objects())
    if (auto* a = object->IsAlive() ? object->GetComponent<Player_Archer>() : nullptr) {
      a->health = kHealth;
      a->currentHealth = kHealth;
      a->shootRate = kShootRate;
      a->force = kArrowSpeed;
      a->gravityScale = kArrowGravityScale;
    }

  // Spread between the spawn points and the fortress, as a long fight leaves them.
  front_ = fortress->transform().position().x + kHoldLine;
  const float front = front_;
  for (const rt::Handle<rt::Transform>& point : spawner->spawnPositions)
    if (point) entries_.push_back(point->position());
  std::vector<std::pair<EnemyCallMinion*, int>> callers;
  for (int i = 0; i < enemies; ++i) {
    const char* name = kRoster[static_cast<size_t>(i) % std::size(kRoster)];
    if (name == nullptr) {
      if (callers.empty()) {
        Fail("a minion with no shaman before it");
        return;
      }
      ++callers.back().second;
      continue;
    }
    const rt::Template* kind = runtime_->templates().Find(name);
    const rt::Transform* point = spawner->spawnPositions[static_cast<size_t>(i) % spawner->spawnPositions.size()].Get();
    if (kind == nullptr || point == nullptr) {
      Fail("an enemy template or spawn point is missing");
      return;
    }
    const rt::Vector3 at = point->position();
    const float along = static_cast<float>(i) / static_cast<float>(enemies);
    rt::GameObject& made = rt::Instantiate(*kind, {front + (at.x - front) * along, at.y, 0.0f}, rt::Quaternion::identity());
    MakeLasting(made);
    made.transform().SetParent(&spawner->transform(), true);
    spawner->listEnemySpawned.emplace_back(&made);
    ++spawner->currentSpawn;
    ++spawner->totalEnemy;
    made_.emplace_back(&made);
    if (auto* caller = made.GetComponent<EnemyCallMinion>()) callers.emplace_back(caller, 0);
  }
  // Each shaman calls its minions at once (its start has run), and calls no more: it keeps
  // as many as it may have.
  Frame();
  for (auto [caller, count] : callers) {
    caller->numberMinionMax = count;
    const auto* shaman = caller->GetComponent<Enemy>();
    for (int k = 0; k < count; ++k) {
      caller->CallMinion(shaman != nullptr && shaman->isFacingRight());
      if (static_cast<int>(caller->listEnemy.size()) != k + 1 || !caller->listEnemy.back()) {
        Fail("a shaman found no ground for its minion");
        return;
      }
      MakeLasting(*caller->listEnemy.back());
      made_.push_back(caller->listEnemy.back());
    }
  }

  // The boosts, as the player starts them from the panel, for longer than any run.
  BoostItemUI* boosts = BoostItemUI::Instance.Get();
  if (boosts == nullptr) {
    Fail("no boost panel");
    return;
  }
  boosts->DA_Time = kBoostSeconds;
  boosts->FA_Time = kBoostSeconds;
  boosts->ActiveDoubleArror();
  boosts->ActiveFrezzeArrow();

  // The poison spell, on the zone slot nearest the middle of the field, in the crowd.
  AffectZoneManager* manager = AffectZoneManager::Instance.Get();
  if (manager == nullptr || manager->affectZoneList.empty()) {
    Fail("no zone manager or zone slot");
    return;
  }
  const float middle = (front_ + (entries_.empty() ? front_ : entries_.front().x)) * 0.5f;
  const auto off = [middle](const AffectZone& zone) { return std::fabs(zone.transform().position().x - middle); };
  for (const rt::Handle<AffectZone>& zone : manager->affectZoneList)
    if (zone && (!zone_ || off(*zone) < off(*zone_))) zone_ = zone;
  for (AffectZoneButton* button : rt::Runtime::Current().FindObjectsOfType<AffectZoneButton>())
    if (button->affectType == AffectZoneType::Poison) spell_ = button;
  if (!zone_ || !spell_) {
    Fail("no zone slot or poison spell button");
    return;
  }
  spell_->coolDown = kSpellCoolDown;
  spell_->coolDownCounter = 0.0f;

  // The fight settles: the first reach the fortress, pools fill, every routine has run.
  for (int i = 0; i < kSettleFrames; ++i) Frame();
  const Census now = Count();
  if (now.enemies != enemies) Fail("enemies were lost while the fight settled: " + std::to_string(now.enemies) + " of " + std::to_string(enemies));
  if (now.archers != archers) Fail("archers were lost while the fight settled: " + std::to_string(now.archers) + " of " + std::to_string(archers));
  if (!now.boostsRunning) Fail("the boosts did not start");
}

LevelScenario::~LevelScenario() {
  runtime_.reset();
  rt::Store::SetCurrent(nullptr);
  content::GameContent::SetLevelsPath({});
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

void LevelScenario::CastWhenEnded() {
  const AffectZoneManager* manager = AffectZoneManager::Instance.Get();
  if (!spell_ || !zone_ || manager == nullptr || manager->isAffectZoneWorking || manager->isChecking) return;
  // The button enters the choosing mode; the tap on the slot casts the spell.
  spell_->OnBtnClick();
  const rt::Camera* camera = rt::Camera::main();
  if (!manager->isChecking || camera == nullptr) return;
  const rt::Vector3 screen = camera->WorldToScreenPoint(zone_->transform().position());
  input_.Click({screen.x, screen.y});
}

void LevelScenario::TakeBackLeaders() {
  if (entries_.empty()) return;
  for (const rt::Handle<rt::GameObject>& made : made_) {
    if (!made) continue;
    rt::Transform& at = made->transform();
    if (at.position().x >= front_) continue;
    const rt::Vector3 entry = entries_[static_cast<size_t>(nextEntry_++) % entries_.size()];
    at.SetPosition({entry.x, at.position().y, 0.0f});
  }
}

void LevelScenario::Frame() {
  if (runtime_ == nullptr) return;
  CastWhenEnded();
  TakeBackLeaders();
  runtime_->RunFrame(kFrame);
}

LevelScenario::Census LevelScenario::Count() const {
  Census census;
  for (const rt::Handle<rt::GameObject>& made : made_) {
    if (!Alive(made)) continue;
    ++census.enemies;
    const Enemy& enemy = *made->GetComponent<Enemy>();
    if (enemy.enemyEffect == ENEMYEFFECT::FREEZE) ++census.frozen;
    if (enemy.enemyEffect == ENEMYEFFECT::POISON) ++census.poisoned;
  }
  census.minions = census.enemies;
  for (const rt::Handle<rt::GameObject>& made : made_)
    if (made && made->transform().parent() != nullptr && Alive(made)) --census.minions;
  census.archers = LiveArchers();
  census.arrowsInFlight = ArrowsInFlight();
  census.zoneWorking = zone_ && zone_->gameObject().activeInHierarchy() && zone_->isActived;
  const BoostItemUI* boosts = BoostItemUI::Instance.Get();
  census.boostsRunning = boosts != nullptr && boosts->isDoubleArrowRunning() && boosts->isFrezzeArrowRunning();
  return census;
}

std::string LevelScenario::Verify(const Record& record) const {
  if (record.frames == 0) return "no frame was measured";
  const double frames = static_cast<double>(record.frames);
  if (record.fewestEnemies != enemies_)
    return "enemies were lost while measured: " + std::to_string(record.fewestEnemies) + " of " + std::to_string(enemies_);
  if (record.fewestArchers != archers_)
    return "archers were lost while measured: " + std::to_string(record.fewestArchers) + " of " + std::to_string(archers_);
  if (record.meanArrows() < kMeanArrows || record.fewestArrows < kFewestArrows)
    return "too few arrows in flight: " + std::to_string(record.meanArrows()) + " on average, " +
           std::to_string(record.fewestArrows) + " at the fewest";
  if (record.framesWithBoosts != record.frames) return "the boosts did not run in every frame";
  // The spell is cast again a few frames after its zone ends: a short record may fall in
  // such a gap whole.
  const double mostly = kMostlyShare * frames - kRecastFrames;
  if (static_cast<double>(record.framesWithZone) < mostly)
    return "the zone worked in " + std::to_string(record.framesWithZone) + " of " + std::to_string(record.frames) + " frames";
  if (static_cast<double>(record.framesWithFrozen) < mostly || static_cast<double>(record.framesWithPoisoned) < mostly)
    return "enemies were frozen in " + std::to_string(record.framesWithFrozen) + " and poisoned in " +
           std::to_string(record.framesWithPoisoned) + " of " + std::to_string(record.frames) + " frames";
  return {};
}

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
    if (object->IsAlive() && object->activeInHierarchy())
      if (const auto* arrow = object->GetComponent<ArrowProjectile>(); arrow != nullptr && !arrow->isHit) ++flying;
  return flying;
}

int LevelScenario::LiveEnemies() const {
  int alive = 0;
  for (const rt::Handle<rt::GameObject>& made : made_)
    if (Alive(made)) ++alive;
  return alive;
}

}  // namespace bench
