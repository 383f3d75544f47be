#pragma once

#include "game/archers/IGetTouchEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class CharacterManager;

/// A place on the battlefield where a bought archer can be put; a touch puts the pending
/// purchase here. The object needs a collider.
class CharacterSpawnPoint : public rt::Behaviour, public IGetTouchEvent {
 public:
  rt::Handle<CharacterManager> characterManager;

  void TouchEvent() override;
};
