#pragma once

#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scene.h"

namespace rt {

/// Scene loading on the current runtime, for game code.
class SceneManager {
 public:
  static Scene GetActiveScene();
  static int sceneCountInBuildSettings();
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
};

}  // namespace rt
