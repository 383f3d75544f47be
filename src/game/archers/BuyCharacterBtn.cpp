/*
 * Runs one purchase button through its cooldown, its affordability check and its click. Start
 * takes price and effect marker from the archer type, then lets CheckAvailable repeat; Update
 * counts the wait down and derives canUse from it. A click only hands the button to
 * CharacterManager, which calls back into AddCharacter once the archer exists, and there the price
 * is paid and the cooldown restarts.
 */
#include "game/archers/BuyCharacterBtn.h"

#include <algorithm>
#include <string>

#include "game/archers/CharacterManager.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

void Show(const rt::Handle<rt::GameObject>& object, bool value) {
  if (object && object->activeSelf() != value) object->SetActive(value);
}

}  // namespace

void BuyCharacterBtn::Start() {
  ownBtn = GetComponent<rt::Button>();
  // The listener holds a handle to the button and tests it on each click, instead of relying on a
  // raw pointer.
  if (ownBtn) ownBtn->onClick.AddListener([self = rt::Handle<BuyCharacterBtn>(this)] {
    if (self) self->OnBtnClick();
  });
  const UpgradedCharacterParameter* type = characterID.Get();
  const WEAPON_EFFECT effect = type && type->weaponEffect ? type->weaponEffect->effectType : WEAPON_EFFECT::NONE;
  Show(poisonFX, effect == WEAPON_EFFECT::POISON);
  Show(freezeFX, effect == WEAPON_EFFECT::FREEZE);
  // Must come before the label is written and CheckAvailable runs, since both use price.
  if (type) price = type->price;
  listCharacters.clear();
  isUnlocked = true;
  if (priceTxt) priceTxt->text = std::to_string(price);
  CheckAvailable();
  CallRepeating("CheckAvailable", kCheckInterval, kCheckInterval, [this] { CheckAvailable(); });
  Show(lockIcon, !isUnlocked);
  if (!image) image = GetComponent<rt::Image>();
  if (!canvasGroup) canvasGroup = GetComponent<rt::CanvasGroup>();
  allowWork = false;
  coolDownCounter = delayOnStart;
}

void BuyCharacterBtn::Update() {
  if (numberTxt) numberTxt->text = std::to_string(numberCharacterAlive()) + "/" + std::to_string(max);
  if (!allowWork) {
    coolDownCounter -= rt::Time::deltaTime();
    if (coolDownCounter <= 0.0f) allowWork = true;
  }
  // With coolDown 3 and the starting delay 2 the fill begins at (3 - 2) / 3, about 0.33; after a
  // placement it begins at 0. The clamp covers a delay longer than coolDown and a counter that
  // ended just below zero.
  if (image) image->SetFillAmount(std::clamp((coolDown - coolDownCounter) / coolDown, 0.0f, 1.0f));
  if (canvasGroup) canvasGroup->interactable = coolDownCounter <= 0.0f;
  canUse = canvasGroup ? canvasGroup->interactable && canvasGroup->blocksRaycasts : coolDownCounter <= 0.0f;
}

int BuyCharacterBtn::numberCharacterAlive() const {
  return static_cast<int>(std::count_if(listCharacters.begin(), listCharacters.end(),
                                        [](const rt::Handle<rt::GameObject>& o) { return o && o->activeInHierarchy(); }));
}

bool BuyCharacterBtn::CanBuy() const {
  const GameManager* game = GameManager::Instance.Get();
  return game != nullptr && price <= game->currentExp && numberCharacterAlive() < max;
}

void BuyCharacterBtn::CheckAvailable() {
  if (ownBtn) ownBtn->interactable = CanBuy();
}

void BuyCharacterBtn::OnBtnClick() {
  if (!canUse || !allowWork || !CanBuy()) return;
  if (rt::Time::timeScale() == 0.0f) return;
  // Instance needs no test here: CanBuy has already answered false without a GameManager.
  if (GameManager::Instance->State != GameManager::GameState::Playing) return;
  if (CharacterManager::Instance) CharacterManager::Instance->SpawnCharacter(this);
}

void BuyCharacterBtn::AddCharacter(rt::GameObject& character) {
  // Released entries (archers destroyed rather than deactivated) no longer count.
  std::erase_if(listCharacters, [](const rt::Handle<rt::GameObject>& o) { return !o; });
  // Adding the archer here is what makes numberCharacterAlive, and through it CanBuy, see the new
  // count.
  listCharacters.emplace_back(&character);
  allowWork = false;
  coolDownCounter = coolDown;
  if (GameManager::Instance) GameManager::Instance->currentExp -= price;
}
