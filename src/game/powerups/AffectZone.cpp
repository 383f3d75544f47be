#include "game/powerups/AffectZone.h"

#include <algorithm>
#include <memory>

#include "game/audio/SoundManager.h"
#include "game/combat/WeaponEffect.h"
#include "game/fx/AutoDestroy.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/powerups/AffectZoneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

namespace {

Enemy* EnemyOf(rt::Collider2D& other) {
  const rt::GameObject& object = other.gameObject();
  if (object.layer != rt::Layers::NameToLayer("Enemy")) return nullptr;
  return object.GetComponent<Enemy>();
}

rt::Vector2 PositionOf(const Enemy& enemy) {
  const rt::Vector3 p = enemy.transform().position();
  return {p.x, p.y};
}

}  // namespace

void AffectZone::OnCreate() {
  anim = GetComponent<rt::Animator>();
  // Room for a crowd from the start, so enemies walking in do not grow the lists in play.
  listEnemyInZone.reserve(kCrowdRoom);
  walk_.reserve(kCrowdRoom);
}

void AffectZone::OnEnable() {
  listEnemyInZone.clear();
  // A walk cut short when the zone was put away (its routines end with it) uses its list no
  // more: the next walk takes the zone's own list again instead of making one.
  walking_ = false;
}

void AffectZone::OnDisable() {
  StopAllRoutines();
  // A walk stopped while waiting never reaches its own reset, so the flag is cleared here;
  // otherwise the next use would take walk_ for occupied.
  walking_ = false;
  isActived = false;
}

void AffectZone::OnTriggerStay(rt::Collider2D& other) {
  Enemy* enemy = EnemyOf(other);
  if (enemy == nullptr) return;
  // Stay is reported repeatedly for the same enemy, and a second entry would hit it twice per
  // pass.
  if (std::find(listEnemyInZone.begin(), listEnemyInZone.end(), enemy) == listEnemyInZone.end())
    listEnemyInZone.emplace_back(enemy);
}

void AffectZone::OnTriggerExit(rt::Collider2D& other) {
  Enemy* enemy = EnemyOf(other);
  if (enemy == nullptr) return;
  auto it = std::find(listEnemyInZone.begin(), listEnemyInZone.end(), enemy);
  if (it != listEnemyInZone.end()) listEnemyInZone.erase(it);
}

void AffectZone::Active(AffectZoneType _type) {
  if (isActived) return;
  zoneType = _type;
  StartRoutine(Effect());
  // The timer starts together with Effect, so the waits before the first hit count towards the
  // active time. Frozen needs no timer because Effect stops it.
  if (_type == AffectZoneType::Poison) StartRoutine(StopAfter(poisonActiveTime));
  if (_type == AffectZoneType::Lighting) StartRoutine(StopAfter(lightingActiveTime));
}

rt::Routine AffectZone::StopAfter(float seconds) {
  co_await rt::WaitSeconds{seconds};
  Stop();
}

void AffectZone::PlaceFX(const rt::Template* fx, const Enemy& enemy, float lifetime) {
  PlaceFXAt(fx, enemy.transform().position(), lifetime);
}

void AffectZone::PlaceFXAt(const rt::Template* fx, rt::Vector3 at, float lifetime) {
  if (fx == nullptr) return;
  rt::Handle<rt::GameObject> effect = SpawnSystemHelper::GetNextObject(fx, true);
  if (!effect) return;
  if (lifetime > 0.0f)
    if (auto* end = effect->GetComponent<AutoDestroy>()) end->destroyAfterTime = lifetime;
  effect->transform().SetPosition(at);
}

void AffectZone::ShowEmptyCast() {
  const rt::Collider2D* area = GetComponent<rt::Collider2D>();
  if (area == nullptr || emptyCastSpots <= 0) return;
  const rt::Bounds bounds = area->bounds();
  const rt::Template* fx = zoneType == AffectZoneType::Lighting ? lightingFX
                           : zoneType == AffectZoneType::Frozen ? frozenFX
                                                                : poisonFX;
  const float lifetime = zoneType == AffectZoneType::Lighting ? 0.0f
                         : zoneType == AffectZoneType::Frozen ? frozenAffectTime
                                                              : poisonAffectTime;
  // Spread evenly over the zone's width, where standing enemies would have been struck.
  const float step = bounds.size.x / static_cast<float>(emptyCastSpots);
  const float y = bounds.min().y + std::min(kEmptyCastHeight, bounds.size.y * 0.5f);
  for (int i = 0; i < emptyCastSpots; ++i)
    PlaceFXAt(fx, {bounds.min().x + step * (static_cast<float>(i) + 0.5f), y, transform().position().z}, lifetime);
  SoundManager::PlaySfx(zoneType == AffectZoneType::Lighting ? lightingSound
                        : zoneType == AffectZoneType::Frozen ? forzenSound
                                                             : poisonSound);
}

std::shared_ptr<const WeaponEffect> AffectZone::Strike() {
  // Made once and shared by every zone: a zone slot's first lightning then makes nothing.
  static const std::shared_ptr<const WeaponEffect> strike = [] {
    auto made = std::make_shared<WeaponEffect>();
    made->effectType = WEAPON_EFFECT::LIGHTING;
    return made;
  }();
  return strike;
}

rt::Routine AffectZone::Effect() {
  // The trigger contacts of one physics step and one frame fill the list first.
  co_await rt::WaitFixedStep{};
  co_await rt::NextFrame{};
  isActived = true;
  if (anim) anim->SetBool("isActivating", true);
  if (listEnemyInZone.empty()) ShowEmptyCast();
  for (;;) {
    if (!listEnemyInZone.empty()) {
      // A copy: contacts that change during the walk do not disturb it. The zone's own list
      // holds it (its room kept from tick to tick, a walk stopped half-way included), unless
      // another walk of this zone is using that one.
      std::vector<rt::Handle<Enemy>> own;
      const bool lent = !walking_;
      std::vector<rt::Handle<Enemy>>& walk = lent ? walk_ : own;
      walking_ = true;
      // Room for as many as the zone has ever held: the copy grows only when the list did.
      if (walk.capacity() < listEnemyInZone.capacity()) walk.reserve(listEnemyInZone.capacity());
      walk.assign(listEnemyInZone.begin(), listEnemyInZone.end());
      for (const rt::Handle<Enemy>& handle : walk) {
        Enemy* enemy = handle.Get();
        if (enemy == nullptr) continue;
        switch (zoneType) {
          case AffectZoneType::Poison:
            enemy->Poison(poisonDamage, poisonActiveTime, &gameObject());
            PlaceFX(poisonFX, *enemy, poisonAffectTime);
            SoundManager::PlaySfx(poisonSound);
            break;
          case AffectZoneType::Frozen:
            enemy->TakeDamage(frozenDamage, {0.0f, 0.0f}, PositionOf(*enemy), &gameObject(), BODYPART::NONE, nullptr,
                              WEAPON_EFFECT::NONE);
            if (handle) enemy->Freeze(frozenAffectTime, &gameObject());
            PlaceFX(frozenFX, *enemy, frozenAffectTime);
            SoundManager::PlaySfx(forzenSound);
            co_await rt::WaitSeconds{rt::Random::Range(0.1f, 0.2f)};
            break;
          case AffectZoneType::Lighting: {
            if (!strike_) strike_ = Strike();
            enemy->TakeDamage(lightingDamage, {0.0f, 0.0f}, PositionOf(*enemy), &gameObject(), BODYPART::NONE, strike_,
                              WEAPON_EFFECT::NONE);
            PlaceFX(lightingFX, *enemy, 0.0f);
            SoundManager::PlaySfx(lightingSound);
            co_await rt::WaitSeconds{rt::Random::Range(0.1f, 0.2f)};
            break;
          }
        }
      }
      walk.clear();
      if (lent) walking_ = false;
    }
    if (zoneType == AffectZoneType::Lighting) co_await rt::WaitSeconds{lightingRate};
    if (zoneType == AffectZoneType::Poison) co_await rt::WaitSeconds{poisonRate};
    if (zoneType == AffectZoneType::Frozen) {
      Stop();
      co_return;
    }
    co_await rt::NextFrame{};
  }
}

void AffectZone::Stop() {
  if (AffectZoneManager::Instance) AffectZoneManager::Instance->isAffectZoneWorking = false;
  StopAllRoutines();
  walking_ = false;
  isActived = false;
  if (anim) anim->SetBool("isActivating", false);
  // Deactivation comes last, after the animator and flags are reset; OnDisable then repeats the
  // routine and flag resets without changing the outcome.
  gameObject().SetActive(false);
}
