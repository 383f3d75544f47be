/*
 * Shows a line of text and hides it again through a delayed call named "Hide".
 */
#include "game/ui/menus/ShopNotice.h"

#include "platform/core/GameObject.h"

void ShopNotice::OnCreate() { Instance = this; }

void ShopNotice::Start() {
  // A pending "Hide" means Show ran before Start, so that notice must stay.
  if (notice && !IsCallPending("Hide")) notice->SetActive(false);
}

void ShopNotice::Show(const std::string& words) {
  if (text) text->SetKeyOrText(words);
  if (notice) notice->SetActive(true);
  CancelCall("Hide");
  CallLater("Hide", showFor, [this] {
    if (notice) notice->SetActive(false);
  });
}
