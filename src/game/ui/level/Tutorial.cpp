/*
 * Keeps the hint transparent while two timers run: a check ten times a second for an arrow, and
 * the delayed reveal.
 */
#include "game/ui/level/Tutorial.h"

#include "platform/core/GameObject.h"

void Tutorial::Start() {
  if (canvasG) canvasG->alpha = 0.0f;
  CheckFireOrNot();
  // Inactive here means the check above already found an arrow; its cancel ran before the calls
  // below existed, so they must not be scheduled.
  if (canvasG && !canvasG->gameObject().activeSelf()) return;
  CallRepeating("CheckFireOrNot", 0.1f, 0.1f, [this] { CheckFireOrNot(); });
  CallLater("ShowTutorial", delayShow, [this] { ShowTutorial(); });
}

void Tutorial::ShowTutorial() {
  if (canvasG) canvasG->alpha = 1.0f;
}

void Tutorial::CheckFireOrNot() {
  if (!arrowExists || !arrowExists()) return;
  CancelAllCalls();
  if (canvasG) canvasG->gameObject().SetActive(false);
}
