#include "content/GameContent.h"

#include "content/DemoScene.h"
#include "platform/core/Runtime.h"

namespace content {

void GameContent::Register(rt::Runtime& runtime) { DemoScene::Register(runtime); }

void GameContent::Start(rt::Runtime& runtime, std::optional<int> /*level*/) { runtime.LoadScene(DemoScene::kName); }

}  // namespace content
