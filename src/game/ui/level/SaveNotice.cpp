/*
 * Carries one notice across scene loads and polls the store on each update to match it.
 */
#include "game/ui/level/SaveNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/Store.h"

void SaveNotice::OnCreate() {
  if (Instance && Instance.Get() != this) {
    rt::Destroy(gameObject());
    // Leaving here keeps Instance on the first copy.
    return;
  }
  Instance = this;
  gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void SaveNotice::Update() {
  if (!notice) return;
  const bool failing = rt::Store::Current().SaveFailing();
  if (notice->activeSelf() != failing) notice->SetActive(failing);
}
