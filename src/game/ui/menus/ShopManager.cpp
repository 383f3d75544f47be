/*
 * Switches the shop between its panels and gives the tab buttons matching sprites. SwichPanel
 * turns an object into its index for Show, which hides all panels before it shows one.
 */
#include "game/ui/menus/ShopManager.h"

#include "game/audio/SoundManager.h"
#include "platform/core/GameObject.h"

void ShopManager::Start() { Show(0); }

void ShopManager::Show(int index) {
  for (const rt::Handle<rt::GameObject>& panel : shopPanels)
    if (panel) panel->SetActive(false);
  // An index outside the list leaves every panel hidden.
  if (index >= 0 && index < static_cast<int>(shopPanels.size()) && shopPanels[static_cast<size_t>(index)])
    shopPanels[static_cast<size_t>(index)]->SetActive(true);
  if (upgradeBut) upgradeBut->sprite = buttonInActiveImage;
  if (buyCoinBut) buyCoinBut->sprite = buttonInActiveImage;
  if (index == 0 && upgradeBut) upgradeBut->sprite = buttonActiveImage;
  if (index == 1 && buyCoinBut) buyCoinBut->sprite = buttonActiveImage;
}

void ShopManager::SwichPanel(rt::GameObject* obj) {
  for (size_t i = 0; i < shopPanels.size(); ++i)
    if (obj != nullptr && shopPanels[i].Get() == obj) {
      Show(static_cast<int>(i));
      break;
    }
  SoundManager::Click();
}

// Bypasses Show, so the other panels and the tab sprites stay as they are.
void ShopManager::ActivePanel(rt::GameObject* obj) {
  if (obj != nullptr) obj->SetActive(true);
}
