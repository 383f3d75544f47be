/*
 * Summons minions by casting a ray straight down at a random distance ahead of the caller and
 * instantiating the template just above the hit. CallMinion resets the retry count and hands over
 * to TryCall, which reschedules itself while no ground is found. isSpawning stays true across
 * those waits, so CanCallMinion refuses a second call meanwhile. CallMinion does not consult that
 * gate itself; the caller has to.
 */
#include "game/combat/EnemyCallMinion.h"

#include <algorithm>

#include "game/combat/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace {
constexpr float kRetryDelay = 0.1f;
constexpr float kCastHeight = 1.0f;
constexpr float kCastLength = 10.0f;
constexpr float kAboveGround = 0.1f;
constexpr const char* kRetryCall = "CallMinion";
}  // namespace

void EnemyCallMinion::Start() {
  DrawPause();
  listEnemy.clear();
}

void EnemyCallMinion::DrawPause() { delaySpawn = rt::Random::Range(delayCallMin, delayCallMax); }

bool EnemyCallMinion::CanCallMinion() const {
  return !isSpawning && numberEnemyLive() < numberMinionMax && lastCallTime + delaySpawn <= rt::Time::time();
}

int32_t EnemyCallMinion::numberEnemyLive() const {
  // Entries stay in the list after their minion is gone; an empty handle or inactive object is
  // simply not counted, which frees its place under numberMinionMax.
  return static_cast<int32_t>(std::count_if(listEnemy.begin(), listEnemy.end(), [](const auto& minionObject) {
    return minionObject && minionObject->activeInHierarchy();
  }));
}

bool EnemyCallMinion::OwnerCanCall() const {
  const auto* owner = GetComponent<Enemy>();
  return gameObject().activeInHierarchy() && (owner == nullptr || owner->enemyState != ENEMYSTATE::DEATH);
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
  retries_ = 0;
  TryCall(isFacingRight);
}

void EnemyCallMinion::TryCall(bool isFacingRight) {
  isSpawning = true;
  const float s = isFacingRight ? 1.0f : -1.0f;
  const rt::Vector3 p = transform().position();
  // At p.x = 10, facing left with distances 1 to 3, the bounds are 9 and 7, in descending order.
  const float x = rt::Random::Range(p.x + s * distanceMin, p.x + s * distanceMax);
  const rt::RaycastHit2D ground =
      rt::Physics2D::Raycast({x, p.y + kCastHeight}, rt::Vector2::down(), kCastLength, layerAsGround);
  if (!ground || minion == nullptr) {
    // Retried with the failed call's facing; never for ever, and never for a dead caller.
    if (minion != nullptr && retries_ < kMaxRetries) {
      ++retries_;
      CallLater(kRetryCall, kRetryDelay, [this, isFacingRight] {
        if (OwnerCanCall()) TryCall(isFacingRight);
        else isSpawning = false;
      });
      return;
    }
    // Giving up restarts the pause just as a success does. A missing template ends here on the
    // first attempt, since retrying could not help.
    isSpawning = false;
    lastCallTime = rt::Time::time();
    DrawPause();
    return;
  }
  rt::GameObject& made = rt::Instantiate(*minion, rt::Vector3(ground.point + rt::Vector2{0.0f, kAboveGround}),
                                         rt::Quaternion::identity());
  listEnemy.emplace_back(&made);
  isSpawning = false;
  lastCallTime = rt::Time::time();
  DrawPause();
}
