/*
 * Either ending deactivates the object; no callback here reactivates it.
 */
#include "game/ui/level/HideWhenLevelEnds.h"

#include "platform/core/GameObject.h"

void HideWhenLevelEnds::ISuccess() { gameObject().SetActive(false); }

void HideWhenLevelEnds::IGameOver() { gameObject().SetActive(false); }
