#include "game/ads/AdsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void AdsManager::OnCreate() {
  if (Instance && Instance.Get() != this) {
    rt::Destroy(gameObject());
    return;
  }
  Instance = this;
  if (!gameObject().transform().parent()) gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void AdsManager::ShowNormalAd(GameManager::GameState /*state*/) {
  // Filled by the advertising work: the interstitial decision belongs there.
}
