#include "LevelScenario.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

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
#include "game/combat/BODYPART.h"
#include "game/combat/WEAPON_EFFECT.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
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
// Where the real fight's field begins, in front of the fortress.
constexpr float kRealLine = 1.0f;
// An enemy of the real fight that has stood this near the field's beginning (at the walls)
// for this long, striking, throwing and shooting at the fortress, is taken back to a spawn
// point, as the leaders of a long wave fall at the walls and new ones come in behind: the
// count and the pace of deaths stay the wave's, and the field stays spread as in play.
constexpr float kWallReach = 2.0f;
constexpr float kStrikeSeconds = 3.0f;
constexpr float kArrowGravityScale = 0.4f;
// The level's only wave waits longer than any benchmark runs: the spawner stays idle and
// the level never ends.
const char* const kLevels = R"({"levels": [{"level": 1, "defaultExp": 100000, "backgroundSprite": "Background1",
  "Waves": [{"wait": 3600, "enemySpawns": [{"enemy": "EnemySoldier", "wait": 0, "numberEnemy": 1, "rate": 1}]}]}]})";

// Made to last and, in the held fight, to hurt nothing, the fight stays as it is.
void MakeLasting(rt::GameObject& made, bool harmless = true) {
  if (auto* enemy = made.GetComponent<Enemy>()) enemy->health = kHealth;
  if (!harmless) return;
  if (auto* melee = made.GetComponent<EnemyMeleeAttack>()) melee->dealDamage = kBlow;
  if (auto* range = made.GetComponent<EnemyRangeAttack>()) range->damage = kBlow;
  if (auto* thrown = made.GetComponent<EnemyThrowAttack>()) thrown->damage = kBlow;
}

// The real fight: the fortress outlasts any run, however hard it is struck.
constexpr float kFortressHealth = 1.0e9f;
// Stock of each boost in the real fight: more than any run starts.
constexpr int kBoostStock = 1000000;
// The freeze and poison arrows take turns this long each in the real fight.
constexpr int kArrowEffectSeconds = 5;
// The spawner releases an enemy this long after it made it, then waits the group's rate.
constexpr double kReleaseDelay = 0.1;

// Enemies a second of the shipped levels' hardest wave, from the level file: the wave's
// enemies over the time its spawner takes to release them (the wave's wait, each group's wait
// and, per enemy, the release delay and the group's rate). 0 when the file cannot be read.
double HardestWavePace(const fs::path& levels) {
  std::ifstream in(levels);
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  if (!file.is_object() || !file.contains("levels")) return 0.0;
  double hardest = 0.0;
  for (const nlohmann::json& level : file["levels"])
    for (const nlohmann::json& wave : level.value("Waves", nlohmann::json::array())) {
      double seconds = wave.value("wait", 0.0);
      double enemies = 0.0;
      for (const nlohmann::json& group : wave.value("enemySpawns", nlohmann::json::array())) {
        const double count = group.value("numberEnemy", 0.0);
        enemies += count;
        seconds += group.value("wait", 0.0) + count * (kReleaseDelay + group.value("rate", 0.0));
      }
      if (seconds > 0.0) hardest = std::max(hardest, enemies / seconds);
    }
  return hardest;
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

LevelScenario::LevelScenario(int enemies, int archers, Fight fight)
    : enemies_(enemies), archers_(archers), fight_(fight) {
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
      // The real fight keeps the archers' own reload, arrow speed and gravity.
      if (fight_ == Fight::Real) continue;
      a->shootRate = kShootRate;
      a->force = kArrowSpeed;
      a->gravityScale = kArrowGravityScale;
    }

  // Spread between the spawn points and the fortress, as a long fight leaves them.
  // The real fight spreads them over the whole field, the leaders at the walls already: the
  // game's arrows reach a dozen units, not the whole field.
  front_ = fortress->transform().position().x + (fight_ == Fight::Real ? kRealLine : kHoldLine);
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
    MakeLasting(made, fight_ == Fight::Held);
    // The real fight kills and replaces the spawner's kinds but shamans (their minions stay theirs).
    if (made.GetComponent<EnemyCallMinion>() == nullptr) victims_.push_back({made_.size(), kind});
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
      MakeLasting(*caller->listEnemy.back(), fight_ == Fight::Held);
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
  boosts->ActiveDoubleArror();
  // The real fight starts the freeze and poison arrows in turn, as each ends.
  if (fight_ == Fight::Held) {
    boosts->FA_Time = kBoostSeconds;
    boosts->ActiveFrezzeArrow();
  }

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

  if (fight_ == Fight::Real) MakeRealFight();
  if (!error_.empty()) return;

  // The fight settles: the first reach the fortress, pools fill, every routine has run.
  for (int i = 0; i < kSettleFrames; ++i) Frame();
  ResetEvents();
  const Census now = Count();
  if (now.enemies != enemies) Fail("enemies were lost while the fight settled: " + std::to_string(now.enemies) + " of " + std::to_string(enemies));
  if (now.archers != archers) Fail("archers were lost while the fight settled: " + std::to_string(now.archers) + " of " + std::to_string(archers));
  if (!now.boostsRunning) Fail("the boosts did not start");
}

LevelScenario::~LevelScenario() {
  runtime_.reset();
  rt::Store::SetCurrent(nullptr);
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
  acted_ = false;
  if (fight_ == Fight::Held) {
    CastWhenEnded();
    TakeBackLeaders();
    runtime_->RunFrame(kFrame);
    return;
  }
  if (!spells_.empty()) {
    KillAndReplace();
    TakeBackStrikers();
    CastNextSpell();
    TurnArrowBoosts();
  }
  // The scenario's own bookkeeping stays out of the frame's cost as far as it can: the fortress
  // is found once, not looked for among every object each frame.
  const TheFortrest* fortress = fortress_.Get();
  const float before = fortress ? fortress->currentHealth : 0.0f;
  runtime_->RunFrame(kFrame);
  if (fortress) events_.fortressDamage += static_cast<double>(before - fortress->currentHealth);
}

void LevelScenario::ResetEvents() { events_ = Events{}; }

bool LevelScenario::Fighting(size_t i) {
  // Alive, with the enemy component looked up once per object made, not every frame.
  if (enemyOf_.size() < made_.size()) enemyOf_.resize(made_.size());
  Made& seen = enemyOf_[i];
  rt::GameObject* made = made_[i].Get();
  if (made == nullptr) return false;
  if (seen.object != made || !seen.enemy) seen = {made, made->GetComponent<Enemy>()};
  return seen.enemy && made->activeInHierarchy() && seen.enemy->enemyState != ENEMYSTATE::DEATH;
}

void LevelScenario::MakeRealFight() {
  deathsPerSecond_ = HardestWavePace(fs::path(FORTRESS_ASSET_DIR) / "levels.json");
  if (deathsPerSecond_ <= 0.0) {
    Fail("the shipped level file gave no wave to take the pace from");
    return;
  }
  if (victims_.empty()) {
    Fail("no enemy to kill and replace");
    return;
  }
  if (auto* fortress = rt::FindObjectOfType<TheFortrest>()) {
    fortress->maxHealth = kFortressHealth;
    fortress->currentHealth = kFortressHealth;
    fortress_ = fortress;
  }
  // The double arrow runs throughout (started with the held fight's); the freeze and poison
  // arrows take turns, the freeze arrow first.
  BoostItemUI* boosts = BoostItemUI::Instance.Get();
  GlobalValue::ItemDoubleArrow(kBoostStock);
  GlobalValue::ItemFreeze(kBoostStock);
  GlobalValue::ItemPoison(kBoostStock);
  boosts->FA_Time = kArrowEffectSeconds;
  boosts->PA_Time = kArrowEffectSeconds;
  freezeNext_ = true;
  // The three spells in turn, quick to cool down so each is cast as the one before ends.
  for (const AffectZoneType type : {AffectZoneType::Poison, AffectZoneType::Frozen, AffectZoneType::Lighting})
    AffectZoneButton::ForEach([&](AffectZoneButton& button) {
      if (button.IsAlive() && button.affectType == type) {
        button.coolDown = kSpellCoolDown;
        button.coolDownCounter = 0.0f;
        spells_.emplace_back(&button);
      }
    });
  if (spells_.size() != 3) Fail("not three spell buttons: " + std::to_string(spells_.size()));
}

void LevelScenario::CastNextSpell() {
  const AffectZoneManager* manager = AffectZoneManager::Instance.Get();
  if (manager == nullptr || manager->isAffectZoneWorking || manager->isChecking) return;
  AffectZoneButton* spell = spells_[nextSpell_ % spells_.size()].Get();
  if (spell == nullptr || spell->coolDownCounter > 0.0f) return;
  // On the slot with the most enemies within its width (the nearest the fortress on a tie).
  const AffectZone* best = nullptr;
  int most = -1;
  for (const rt::Handle<AffectZone>& handle : manager->affectZoneList) {
    const AffectZone* zone = handle.Get();
    if (zone == nullptr) continue;
    const float x = zone->transform().position().x;
    int count = 0;
    for (const rt::Handle<rt::GameObject>& made : made_)
      if (Alive(made) && std::fabs(made->transform().position().x - x) <= 1.5f) ++count;
    if (count > most) {
      most = count;
      best = zone;
    }
  }
  const rt::Camera* camera = rt::Camera::main();
  if (best == nullptr || camera == nullptr) return;
  spell->OnBtnClick();
  if (!manager->isChecking) return;
  const rt::Vector3 screen = camera->WorldToScreenPoint(best->transform().position());
  input_.Click({screen.x, screen.y});
  ++events_.casts[nextSpell_ % spells_.size()];
  ++nextSpell_;
  acted_ = true;
}

void LevelScenario::TurnArrowBoosts() {
  BoostItemUI* boosts = BoostItemUI::Instance.Get();
  if (boosts == nullptr) return;
  if (!boosts->isDoubleArrowRunning()) {
    boosts->ActiveDoubleArror();
    ++events_.boosts[0];
    acted_ = true;
  }
  if (boosts->isFrezzeArrowRunning() || boosts->isPoisonArrowRunning()) return;
  if (freezeNext_) {
    boosts->ActiveFrezzeArrow();
    ++events_.boosts[1];
  } else {
    boosts->ActivePoisonArrow();
    ++events_.boosts[2];
  }
  freezeNext_ = !freezeNext_;
  acted_ = true;
}

void LevelScenario::KillAndReplace() {
  deathsDue_ += deathsPerSecond_ * kFrame;
  while (deathsDue_ >= 1.0) {
    deathsDue_ -= 1.0;
    // The leader dies, as the archers' arrows find the front first.
    Victim* leader = nullptr;
    for (Victim& victim : victims_)
      if (Fighting(victim.made) &&
          (leader == nullptr || made_[victim.made]->transform().position().x < made_[leader->made]->transform().position().x))
        leader = &victim;
    if (leader == nullptr) return;
    Enemy* enemy = made_[leader->made]->GetComponent<Enemy>();
    const long long coins = GlobalValue::SavedCoins();
    // A blow of twice the health left: a health near 10^8 is not a float, and a blow of
    // exactly its nearest float could fall short by a few points and kill nobody.
    enemy->TakeDamage(2.0f * static_cast<float>(enemy->currentHealth), {0.0f, 0.0f}, enemy->transform().position().xy(), nullptr,
                      BODYPART::BODY, nullptr, WEAPON_EFFECT::NONE);
    ++events_.deaths;
    if (GlobalValue::SavedCoins() > coins) ++events_.coinedDeaths;
    acted_ = true;
    if (rt::GameObject* made = Spawn(*leader->kind)) {
      made_[leader->made] = made;
      ++events_.spawns;
    }
  }
}

void LevelScenario::TakeBackStrikers() {
  if (entries_.empty()) return;
  atWall_.resize(made_.size(), 0.0f);
  for (size_t i = 0; i < made_.size(); ++i) {
    if (!Fighting(i)) continue;
    rt::Transform& at = made_[i]->transform();
    if (at.position().x >= front_ + kWallReach) {
      atWall_[i] = 0.0f;
      continue;
    }
    atWall_[i] += kFrame;
    if (atWall_[i] < kStrikeSeconds) continue;
    atWall_[i] = 0.0f;
    const rt::Vector3 entry = entries_[static_cast<size_t>(nextEntry_++) % entries_.size()];
    at.SetPosition({entry.x, at.position().y, 0.0f});
  }
}

rt::GameObject* LevelScenario::Spawn(const rt::Template& kind) {
  LevelEnemyManager* spawner = LevelEnemyManager::Instance.Get();
  if (spawner == nullptr || entries_.empty()) return nullptr;
  const rt::Vector3 at = entries_[static_cast<size_t>(nextEntry_++) % entries_.size()];
  rt::GameObject& made = rt::Instantiate(kind, {at.x, at.y, 0.0f}, rt::Quaternion::identity());
  MakeLasting(made, false);
  made.transform().SetParent(&spawner->transform(), true);
  spawner->listEnemySpawned.emplace_back(&made);
  ++spawner->currentSpawn;
  ++spawner->totalEnemy;
  return &made;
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
  const BoostItemUI* boosts = BoostItemUI::Instance.Get();
  if (fight_ == Fight::Held) {
    census.zoneWorking = zone_ && zone_->gameObject().activeInHierarchy() && zone_->isActived;
    census.boostsRunning = boosts != nullptr && boosts->isDoubleArrowRunning() && boosts->isFrezzeArrowRunning();
    return census;
  }
  const AffectZoneManager* manager = AffectZoneManager::Instance.Get();
  census.zoneWorking = manager != nullptr && manager->isAffectZoneWorking;
  census.boostsRunning = boosts != nullptr && boosts->isDoubleArrowRunning() &&
                         (boosts->isFrezzeArrowRunning() || boosts->isPoisonArrowRunning());
  return census;
}

std::string LevelScenario::Verify(const Record& record) const {
  if (record.frames == 0) return "no frame was measured";
  const double frames = static_cast<double>(record.frames);
  if (record.fewestEnemies != enemies_)
    return "enemies were lost while measured: " + std::to_string(record.fewestEnemies) + " of " + std::to_string(enemies_);
  if (record.fewestArchers != archers_)
    return "archers were lost while measured: " + std::to_string(record.fewestArchers) + " of " + std::to_string(archers_);
  if (fight_ == Fight::Real) {
    // The real arrows reach their targets in a fraction of a second, and most targets stand
    // near the walls: few fly at once, at times none. A boost is begun again a frame after the
    // last ended.
    if (static_cast<double>(record.framesWithBoosts) < kMostlyShare * frames - kRecastFrames)
      return "the boosts ran in " + std::to_string(record.framesWithBoosts) + " of " + std::to_string(record.frames) +
             " frames";
    return {};
  }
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
