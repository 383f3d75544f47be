#pragma once

#include <vector>

#include "game/level/IListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace rt {
class GameObject;
}

class BuyCharacterBtn;

/// The places where a bought archer can be put: hidden until a buy button is pressed, then
/// shown until one of them is touched, which creates the archer there and pays for it.
///
/// One touch places at most one archer, also over overlapping spawn points: the placement
/// ends the pending purchase. The price is tested again when it is paid; a purchase that is
/// no longer affordable (or whose button is full) is dropped without an archer. The level's
/// end hides the points and drops the purchase.
class CharacterManager : public rt::Behaviour, public IListener {
 public:
  /// The manager of the current level; set before the first frame. Test it before use.
  static inline rt::Handle<CharacterManager> Instance;

  /// Shown only while a purchase is pending.
  std::vector<rt::Handle<rt::GameObject>> spawnPoints;
  /// The button whose purchase is pending; none when nothing is pending.
  rt::Handle<BuyCharacterBtn> currentBtnPicked;

  /// Shows or hides every spawn point.
  void TurnListSpawn(bool enable);
  /// Makes `_currentBtnPicked` the pending purchase and shows the spawn points.
  void SpawnCharacter(BuyCharacterBtn* _currentBtnPicked);
  /// Creates the pending button's archer at `pos`, pays for it and hides the points.
  void SpawnCharacterFromPoint(rt::Vector3 pos);

  void OnCreate() override;
  void Start() override;

  void ISuccess() override { DropPurchase(); }
  void IGameOver() override { DropPurchase(); }

 private:
  void DropPurchase();
};
