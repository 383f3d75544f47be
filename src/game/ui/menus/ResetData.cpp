/*
 * Puts a confirmation question in front of two resets and passes the confirmed one to SaveReset,
 * which does the erasing.
 */
#include "game/ui/menus/ResetData.h"

#include "game/ui/menus/SaveReset.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

void ResetData::Start() { soundManager = rt::FindObjectOfType<SoundManager>(); }

bool ResetData::Ask(const char* question, std::function<void()> onYes) {
  if (!confirm) {
    rt::Log::Warning("ResetData: no confirmation popup; nothing is reset");
    return false;
  }
  SoundManager::Click();
  confirm->Ask(question, std::move(onYes));
  return true;
}

void ResetData::Reset() {
  // The question can outlast this object, for instance when the scene changes, so the callback
  // captures a handle and tests it before it touches a member.
  Ask("confirm.reset_levels", [handle = rt::Handle<ResetData>(this)] {
    if (!handle) return;
    if (handle->soundManager) SoundManager::PlaySfx(handle->soundManager->soundClick);
    SaveReset::ResetProgressAndReload(*handle);
  });
}

void ResetData::ResetGame() {
  Ask("confirm.erase_all", [handle = rt::Handle<ResetData>(this)] {
    if (!handle) return;
    SoundManager::Click();
    SaveReset::EraseAllAndLoad(*handle, -1);
  });
}
