/*
 * Runs the splash as one routine begun on creation: the bar stays hidden during the wait, then an
 * asynchronous load starts and its progress goes to a second routine.
 */
#include "game/ui/menus/FlashScene.h"

#include "game/ui/menus/LoadProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

void FlashScene::OnCreate() { StartRoutine(LoadAsynchronously()); }

rt::Routine FlashScene::LoadAsynchronously() {
  if (LoadingObj) LoadingObj->SetActive(false);
  co_await rt::WaitSeconds{delay};
  if (LoadingObj) LoadingObj->SetActive(true);

  rt::Runtime& runtime = rt::Runtime::Current();
  std::string target = sceneLoad;
  std::shared_ptr<rt::AsyncOperation> load = runtime.LoadSceneAsync(target);
  if (!load) {
    // The runtime has logged the unknown name; a splash that waited for it would stay for good.
    rt::Log::Error("FlashScene: no scene named \"" + sceneLoad + "\"; loading \"" + kFallbackScene + "\" instead");
    target = kFallbackScene;
    load = runtime.LoadSceneAsync(target);
    if (!load) co_return;
  }
  // Follow runs as a routine of its own and shares ownership of the load, so this one can end
  // here.
  StartRoutine(LoadProgress::Follow(load, slider, progressText));
}
