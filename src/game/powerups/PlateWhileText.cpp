/*
 * Decided anew in each late update; a missing label counts as empty.
 */
#include "game/powerups/PlateWhileText.h"

void PlateWhileText::LateUpdate() {
  if (plate) plate->SetEnabled(label && !label->text.empty());
}
