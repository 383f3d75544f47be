#pragma once

#include "game/level/GameManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

/// The advertising coordinator. Only what the level flow calls exists so far.
class AdsManager : public rt::Behaviour {
 public:
  AdsManager() { ticks_ = false; }

  /// The coordinator; set on creation.
  static inline rt::Handle<AdsManager> Instance;

  /// Told of the level's end state; decides whether an interstitial is shown.
  void ShowNormalAd(GameManager::GameState state);

  void OnCreate() override;
};
