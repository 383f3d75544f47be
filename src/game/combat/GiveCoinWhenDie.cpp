/*
 * Rolls a coin reward, adds it to the saved total and announces it by sound and floating text,
 * each of which is skipped when its manager is absent.
 */
#include "game/combat/GiveCoinWhenDie.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/FloatingTextManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace {
// The runtime's standard yellow.
constexpr rt::Color kCoinTextColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
}  // namespace

int GiveCoinWhenDie::GiveCoin() {
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->coinCollect);
  const int coins = rt::Random::Range(coinGiveMin, coinGiveMax);
  GlobalValue::SavedCoins(rt::Mathf::AddClamped(GlobalValue::SavedCoins(), coins));
  // The text shows the rolled number, even where the clamped addition raised the total by less.
  if (FloatingTextManager::Instance)
    FloatingTextManager::Instance->ShowText(std::to_string(coins), {0.0f, 1.0f}, kCoinTextColor,
                                            transform().position().xy(), -1);
  return coins;
}
