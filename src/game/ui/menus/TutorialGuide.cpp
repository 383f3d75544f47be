/*
 * Steps through the tips by one index, from which Show derives the panel, the pointers and the
 * texts.
 */
#include "game/ui/menus/TutorialGuide.h"

#include "game/audio/SoundManager.h"

void TutorialGuide::Start() {
  current = 0;
  Show();
}

void TutorialGuide::Next() {
  SoundManager::Click();
  ++current;
  Show();
}

void TutorialGuide::Show() {
  // One past the last tip closes the guide: with four tips, index 4 hides the panel and every
  // pointer.
  const bool more = current >= 0 && current < static_cast<int>(tips.size());
  if (Panel) Panel->SetActive(more);
  for (size_t k = 0; k < pointers.size(); ++k)
    if (pointers[k]) pointers[k]->SetActive(more && static_cast<int>(k) == current);
  if (!more) return;
  if (tipTxt) tipTxt->text = tips[static_cast<size_t>(current)];
  if (counterTxt) counterTxt->text = std::to_string(current + 1) + "/" + std::to_string(tips.size());
}
