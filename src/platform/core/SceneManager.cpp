/*
 * Forwards scene queries and loads to whichever runtime is current at the moment of the call,
 * keeping no state of its own, so a runtime must exist first.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Runtime.h"

namespace rt {

Scene SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }
// Counts the scenes registered so far, so the result grows with each RegisterScene call.
int SceneManager::sceneCountInBuildSettings() { return Runtime::Current().sceneCount(); }
void SceneManager::LoadScene(const std::string& name) { Runtime::Current().LoadScene(name); }
void SceneManager::LoadScene(int buildIndex) { Runtime::Current().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  return Runtime::Current().LoadSceneAsync(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Runtime::Current().LoadSceneAsync(buildIndex);
}

}  // namespace rt
