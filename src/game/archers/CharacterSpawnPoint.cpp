/*
 * Passes a touch on to the manager with this object's position; without a manager nothing happens.
 */
#include "game/archers/CharacterSpawnPoint.h"

#include "game/archers/CharacterManager.h"
#include "platform/core/Transform.h"

void CharacterSpawnPoint::TouchEvent() {
  if (CharacterManager* manager = characterManager.Get()) manager->SpawnCharacterFromPoint(transform().position());
}
