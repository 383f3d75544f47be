#include "game/ads/AdsManager.h"

void AdsManager::OnCreate() { Instance = this; }

void AdsManager::ShowNormalAd(GameManager::GameState /*state*/) {
  // Filled by the advertising work: the interstitial decision belongs there.
}
