#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace rt {
class GameObject;
}

/// The popup offered when coins are short and a rewarded video is ready.
class NotEnoughCoins : public rt::Behaviour {
 public:
  NotEnoughCoins() { ticks_ = false; }

  static inline rt::Handle<NotEnoughCoins> Instance;
  rt::Handle<rt::GameObject> Panel;

  void ShowUp();
  void Close();
  /// Plays the not-enough-coins sound and, when a rewarded video is ready or loading, shows
  /// the popup; without one, the shop's notice says "Not enough coins" for a moment.
  static void React();

  void OnCreate() override;
  void Start() override;
};
