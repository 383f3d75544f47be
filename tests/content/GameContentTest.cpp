// The game's scenes in build order, and where a run starts: the first scene of that order
// unless a level is asked for, which is entered by name wherever the level scene stands.
#include "content/GameContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "content/SplashScene.h"
#include "content/TutorialScene.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MenusFixture.h"

namespace {

class GameContentTest : public testing_support::MenusFixture {};

TEST_F(GameContentTest, ARunStartsAtTheFirstSceneOfTheBuildOrderOrInTheLevelAskedFor) {
  const std::vector<std::string> order = {content::SplashScene::kName, content::MenuScene::kName,
                                          content::PlayingScene::kName, content::TutorialScene::kName};
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]);
    runtime->LoadScene(order[i]);
    EXPECT_EQ(runtime->activeScene().buildIndex, static_cast<int>(i));
  }

  content::GameContent::Start(*runtime, std::nullopt);
  EXPECT_EQ(Scene(), content::SplashScene::kName);
  EXPECT_EQ(runtime->activeScene().buildIndex, 0);

  content::GameContent::Start(*runtime, 2);
  EXPECT_EQ(Scene(), content::PlayingScene::kName);
  EXPECT_EQ(GlobalValue::levelPlaying, 2);
}

}  // namespace
