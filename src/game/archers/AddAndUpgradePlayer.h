#pragma once

#include <cstdint>
#include <vector>

#include "game/archers/IGetTouchEvent.h"
#include "game/combat/Enemy.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceList.h"
#include "platform/core/Template.h"

namespace rt {
class GameObject;
}

/// An archer slot on the fortress: an ordered list of archers placed here, inactive. A
/// touch activates the first one, each further touch replaces it by the next, stronger
/// one; each step is paid with the level's experience at the price of the archer's type.
///
/// The price is tested at the moment it is paid, so a second touch before the markers'
/// next refresh never drives the experience below zero; the markers only show what a
/// touch would buy. A beginPlayer beyond the list starts with the last archer.
class AddAndUpgradePlayer : public rt::Behaviour,
                            public IGetTouchEvent,
                            public rt::InstanceList<AddAndUpgradePlayer> {
 public:
  /// Seconds between two refreshes of the markers.
  static constexpr float kCheckInterval = 0.2f;

  /// Index of the archer active at level start; 0 or less starts the slot empty.
  int32_t beginPlayer = 0;
  /// Shown while the slot is empty and its first archer is affordable.
  rt::Handle<rt::GameObject> addIcon;
  /// Shown while an archer stands here and the next one is affordable.
  rt::Handle<rt::GameObject> upgradeIcon;
  /// Shown at the slot at every change (from the pool).
  const rt::Template* upgradeFX = nullptr;
  /// The slot's archers in upgrade order.
  std::vector<rt::Handle<Enemy>> Players;
  /// Index of the active archer; -1 while the slot is empty.
  int32_t currentPlayer = -1;

  /// Shows the markers by the experience there is now.
  void CheckStatus();
  /// Activates Players[currentPlayer] alone and shows upgradeFX.
  void SetPlayer();
  /// Buys the next archer if the level is playing and its price is there.
  void TouchEvent() override;

  /// The experience price of Players[index]: its type's price. An archer without a type
  /// cannot be bought here (the largest int).
  int PriceOf(int index) const;

  void Start() override;
};
