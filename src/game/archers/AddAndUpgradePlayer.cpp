/*
 * Moves an archer slot along its list and charges the level's shared experience for it. A touch
 * prices the entry after currentPlayer, pays for it and lets SetPlayer swap the visible archer.
 * Between touches a repeating CheckStatus compares the same price with the experience to switch
 * the two markers.
 */
#include "game/archers/AddAndUpgradePlayer.h"

#include <algorithm>
#include <limits>

#include "game/archers/UpgradedCharacterParameter.h"
#include "game/audio/SoundManager.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace {

void Show(const rt::Handle<rt::GameObject>& object, bool value) {
  if (object && object->activeSelf() != value) object->SetActive(value);
}

}  // namespace

int AddAndUpgradePlayer::PriceOf(int index) const {
  // The largest int stands for "not for sale", so any smaller amount of experience fails the price
  // test.
  if (index < 0 || index >= static_cast<int>(Players.size())) return std::numeric_limits<int>::max();
  const Enemy* archer = Players[static_cast<size_t>(index)].Get();
  if (archer == nullptr || !archer->upgradedCharacterID) return std::numeric_limits<int>::max();
  return archer->upgradedCharacterID->price;
}

void AddAndUpgradePlayer::Start() {
  if (Players.empty()) {
    rt::Log::Error("No player in " + gameObject().name);
    SetEnabled(false);
    return;
  }
  if (beginPlayer > 0) {
    // With three archers, a beginPlayer of 5 becomes index 2.
    currentPlayer = std::min(beginPlayer, static_cast<int32_t>(Players.size()) - 1);
    SetPlayer();
  }
  CheckStatus();
  CallRepeating("CheckStatus", kCheckInterval, kCheckInterval, [this] { CheckStatus(); });
}

void AddAndUpgradePlayer::CheckStatus() {
  const int exp = GameManager::Instance ? GameManager::Instance->currentExp : 0;
  const int next = currentPlayer + 1;
  // The bound is tested first; once the last archer stands here, next equals the list size and
  // both markers go off.
  const bool affordable = next < static_cast<int>(Players.size()) && exp >= PriceOf(next);
  Show(addIcon, currentPlayer == -1 && affordable);
  Show(upgradeIcon, currentPlayer >= 0 && affordable);
}

void AddAndUpgradePlayer::TouchEvent() {
  GameManager* game = GameManager::Instance.Get();
  if (game == nullptr || game->State != GameManager::GameState::Playing || rt::Time::timeScale() == 0.0f) return;
  const int next = currentPlayer + 1;
  if (next >= static_cast<int>(Players.size())) return;
  const int price = PriceOf(next);
  if (game->currentExp < price) return;

  const int before = game->currentExp;
  // The index moves before SetPlayer, the sound and the trace, which all read it as the new
  // archer; 0 means a first purchase.
  currentPlayer = next;
  game->currentExp -= price;
  SetPlayer();
  if (SoundManager* sound = SoundManager::Instance.Get())
    SoundManager::PlaySfx(currentPlayer == 0 ? sound->soundAddArcher : sound->soundUpgradeArcher);
  // Refreshes the markers at once, as the experience just dropped and the repeating check may be
  // 0.2 seconds away.
  CheckStatus();
  rt::Trace::Emit(currentPlayer == 0 ? "archer_add" : "archer_upgrade",
                  {{"slot", gameObject().name},
                   {"archer", currentPlayer},
                   {"price", price},
                   {"exp_before", before},
                   {"exp_after", game->currentExp}});
}

void AddAndUpgradePlayer::SetPlayer() {
  // Switching all of them off first leaves at most one active, whichever stood here before.
  for (const rt::Handle<Enemy>& archer : Players)
    if (archer) archer->gameObject().SetActive(false);
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Players.size())) return;
  if (Enemy* archer = Players[static_cast<size_t>(currentPlayer)].Get()) archer->gameObject().SetActive(true);
  if (upgradeFX == nullptr) return;
  if (rt::Handle<rt::GameObject> fx = SpawnSystemHelper::GetNextObject(upgradeFX, true))
    fx->transform().SetPosition(transform().position());
}
