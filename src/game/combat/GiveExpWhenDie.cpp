/*
 * Rolls the amount once, so the value handed to GameManager and the value returned agree.
 */
#include "game/combat/GiveExpWhenDie.h"

#include "game/level/GameManager.h"
#include "platform/core/Random.h"

int GiveExpWhenDie::GiveExp() {
  const int exp = rt::Random::Range(expMin, expMax);
  if (GameManager::Instance) GameManager::Instance->AddExp(exp, &transform());
  return exp;
}
