#pragma once

#include "game/level/GameManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

/// The advertising coordinator. Only what the level flow calls exists so far.
class AdsManager : public rt::Behaviour {
 public:
  AdsManager() { ticks_ = false; }

  /// The coordinator of the run; set on creation. It lives for the whole run: a second one
  /// made by a later scene removes itself at once.
  static inline rt::Handle<AdsManager> Instance;

  /// Told of the level's end state; decides whether an interstitial is shown.
  void ShowNormalAd(GameManager::GameState state);
  /// A rewarded video can be shown now. No service answers yet: false.
  bool isRewardedAdReady() const { return false; }

  void OnCreate() override;
};
