/*
 * Holds the one pending purchase between the press of a buy button and the touch of a spawn point.
 * SpawnCharacter stores the button and shows the points; SpawnCharacterFromPoint checks again,
 * creates the archer, lets the button take the payment and ends the purchase through DropPurchase.
 */
#include "game/archers/CharacterManager.h"

#include "game/archers/BuyCharacterBtn.h"
#include "game/level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

void CharacterManager::OnCreate() { Instance = this; }

void CharacterManager::Start() {
  Instance = this;
  TurnListSpawn(false);
}

void CharacterManager::TurnListSpawn(bool enable) {
  for (const rt::Handle<rt::GameObject>& point : spawnPoints)
    if (point) point->SetActive(enable);
}

void CharacterManager::SpawnCharacter(BuyCharacterBtn* _currentBtnPicked) {
  // A second button pressed before a placement replaces the first; nothing was paid, so nothing
  // has to be returned.
  currentBtnPicked = _currentBtnPicked;
  TurnListSpawn(true);
}

void CharacterManager::DropPurchase() {
  currentBtnPicked = nullptr;
  TurnListSpawn(false);
}

void CharacterManager::SpawnCharacterFromPoint(rt::Vector3 pos) {
  BuyCharacterBtn* button = currentBtnPicked.Get();
  GameManager* game = GameManager::Instance.Get();
  if (button == nullptr || game == nullptr) {
    DropPurchase();
    return;
  }
  // Unlike the failures around it, a paused clock or a level not playing leaves the purchase
  // pending.
  if (game->State != GameManager::GameState::Playing || rt::Time::timeScale() == 0.0f) return;
  // The price is paid now: test it again, and the button's room for one more.
  if (!button->CanBuy() || button->character == nullptr) {
    DropPurchase();
    return;
  }
  // Read before AddCharacter subtracts the price, so the trace holds both balances: 1000 before
  // and 112 after at a price of 888.
  const int before = game->currentExp;
  rt::GameObject& made = gameObject().runtime().Instantiate(*button->character, pos, rt::Quaternion::identity());
  button->AddCharacter(made);
  DropPurchase();
  rt::Trace::Emit("archer_add", {{"slot", button->gameObject().name},
                                 {"archer", rt::Trace::Id(made)},
                                 {"x", pos.x},
                                 {"y", pos.y},
                                 {"price", button->price},
                                 {"exp_before", before},
                                 {"exp_after", game->currentExp}});
}
