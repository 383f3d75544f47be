/*
 * Checks how short texts are shown over points of the world and later go away. Build puts up a
 * camera, the level menu, a pool of ready texts and the manager; each test then asks the manager
 * for texts with ShowText and finds the results among the menu's children. The checks cover the
 * label's look, the screen position against the camera's own projection, the lifetime of a reused
 * text and the distance between texts asked for together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/fx/AutoDestroy.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/ui/level/FloatingText.h"
#include "game/ui/level/FloatingTextManager.h"
#include "game/ui/level/FloatingTextParameter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "game/ui/level/LevelMenuFixture.h"

namespace {

class FloatingTextTest : public testing_support::LevelMenuFixture {
 protected:
  // A camera, the level menu, a floating-text template (label plus a one-second
  // AutoDestroy) preloaded `poolSize` times, and the manager.
  void Build(int poolSize, bool withTemplate = true) {
    runtime->BeginConstruction();
    rt::GameObject& cameraObject = Object("Main Camera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<rt::Camera>();
    runtime->EndConstruction();
    BuildMenu();
    // The label is a child object, so the text component on the root has to be pointed at it by
    // hand. The pool and the manager below both take the address of this one registered template.
    const rt::Template& source = runtime->templates().Register("Text", [](rt::GameObject& root) {
      root.AddComponent<rt::RectTransform>().sizeDelta = {200, 40};
      auto& label = root.runtime().CreateObject("Label", &root.transform()).AddComponent<rt::Text>();
      auto& text = root.AddComponent<FloatingText>();
      text.floatingText = &label;
      auto& end = root.AddComponent<AutoDestroy>();
      end.onlyDisactive = true;
      // The takeover test times its waits against this one second, and the half-second case of the
      // spread test needs it to be longer than its gap.
      end.destroyAfterTime = 1.0f;
    });
    runtime->BeginConstruction();
    auto& pool = Object("Pool").AddComponent<SpawnSystemHelper>();
    pool.objectsToPreload = {&source};
    pool.objectsToPreloadTimes = {poolSize};
    manager = &Object("GameManager+").AddComponent<FloatingTextManager>();
    // When this is left out the pool is still filled, so a failed request comes from the manager's
    // empty field alone.
    if (withTemplate) manager->FloatingText = &source;
    runtime->EndConstruction();
    Frames(1);
  }
  // Gives the first active text in child order, or null when none shows, so it suits tests with
  // one text on the screen at a time.
  rt::GameObject* Shown() {
    for (rt::Transform* child : menu->transform().children())
      if (child->GetComponent<FloatingText>() && child->gameObject().activeSelf()) return &child->gameObject();
    return nullptr;
  }
  // Where the words of every shown text stand, in world units.
  std::vector<rt::Vector2> ShownPoints() {
    std::vector<rt::Vector2> points;
    // currentPos is the point that was asked for and spread the step away from it, so their sum is
    // where the words are seen. Inactive texts are passed over.
    for (rt::Transform* child : menu->transform().children())
      if (auto* text = child->GetComponent<FloatingText>(); text && child->gameObject().activeSelf())
        points.push_back(text->currentPos + text->spread);
    return points;
  }
  static const rt::Text& Label(rt::GameObject& text) { return *text.GetComponent<FloatingText>()->floatingText; }

  rt::Camera* camera = nullptr;
  FloatingTextManager* manager = nullptr;
};

TEST_F(FloatingTextTest, ATextStaysOverItsWorldPointWhileTheCameraMoves) {
  Build(3);
  manager->ShowText("12", {0, 2}, rt::Color::red(), {1.5f, -1.0f}, 44);
  rt::GameObject* text = Shown();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->transform().parent(), &menu->transform()) << "shown in the level's interface";
  auto* rect = text->GetComponent<rt::RectTransform>();
  // The request's point (1.5, -1) plus its offset (0, 2) gives (1.5, 1).
  const rt::Vector3 point{1.5f, 1.0f, 0.0f};
  // Placed before its first frame.
  EXPECT_NEAR(rect->screenPosition().x, camera->WorldToScreenPoint(point).x, 0.01f);
  EXPECT_NEAR(rect->screenPosition().y, camera->WorldToScreenPoint(point).y, 0.01f);
  EXPECT_EQ(Label(*text).text, "12");
  EXPECT_EQ(Label(*text).fontSize, 44);
  EXPECT_EQ(Label(*text).color, rt::Color::red());

  // Moving the camera twice shows that the screen position is worked out again as frames run; a
  // text placed just once would keep its old screen point.
  for (rt::Vector3 cameraAt : {rt::Vector3{3, 0, -10}, rt::Vector3{-2, 1.5f, -10}}) {
    camera->transform().SetPosition(cameraAt);
    Frames(1);
    const rt::Vector3 expected = camera->WorldToScreenPoint(point);
    EXPECT_NEAR(rect->screenPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(rect->screenPosition().y, expected.y, 0.01f);
  }
}

TEST_F(FloatingTextTest, TheRecordAtItsDefaultsShowsYellowMessageOneUnitUpAtTheDefaultSize) {
  Build(3);
  manager->ShowText(FloatingTextParameter{}, {0, 0});
  rt::GameObject* text = Shown();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Label(*text).text, "MESSAGE");
  EXPECT_EQ(Label(*text).fontSize, 18);
  EXPECT_EQ(Label(*text).color, (rt::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
  EXPECT_EQ(text->GetComponent<FloatingText>()->currentPos, (rt::Vector2{0, 1}));
}

TEST_F(FloatingTextTest, WithoutTheTemplateEveryRequestLogsAndShowsNothing) {
  Build(3, false);
  manager->ShowText("a", {0, 0}, rt::Color::white(), {0, 0}, -1);
  manager->ShowText(FloatingTextParameter{}, {0, 0});
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error, "Need place FloatingText to GameManage object"), 2);
  EXPECT_EQ(Shown(), nullptr);
}

// The ring hands out the oldest text while it still shows; it then shows the new words for
// a whole lifetime of its own instead of ending with the old one's.
TEST_F(FloatingTextTest, ATakenOverTextShowsTheNewRequestForItsFullLifetime) {
  // With one text in the pool the second request has to take over the first. The first would end
  // at 1.0 s; the second starts at 0.8 s and so ends at 1.8 s. The checks fall at 1.7 s, where it
  // must still show, and at 1.9 s, where it must be gone.
  Build(1);
  manager->ShowText("first", {0, 0}, rt::Color::white(), {0, 0}, -1);
  Seconds(0.8f);
  manager->ShowText("second", {0, 0}, rt::Color::green(), {4, 0}, -1);
  rt::GameObject* text = Shown();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Label(*text).text, "second");
  EXPECT_EQ(Label(*text).color, rt::Color::green());
  EXPECT_EQ(text->GetComponent<FloatingText>()->currentPos, (rt::Vector2{4, 0}));
  Seconds(0.9f);
  EXPECT_EQ(Shown(), text);
  Seconds(0.2f);
  EXPECT_EQ(Shown(), nullptr);
}

// Texts that would land on each other in one moment are stepped apart until none runs into
// another (each stays pinned to the point it asked for; its words stand apart from it); texts
// at other places, or at one place a moment later, show at the point they asked for.
struct SpreadCase {
  // Becomes part of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* what;
  std::vector<rt::Vector2> at;
  float apart;  // seconds between the requests
  bool spread;
};

class FloatingTextSpreadTest : public FloatingTextTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(FloatingTextSpreadTest, TextsAtOnePlaceInOneMomentGetALineEachAndOthersKeepTheirPoint) {
  const SpreadCase& c = GetParam();
  // One pool text per request, so none has to be taken over and all of them can be counted at the
  // end.
  Build(static_cast<int>(c.at.size()));
  for (size_t i = 0; i < c.at.size(); ++i) {
    if (i > 0 && c.apart > 0.0f) Seconds(c.apart);
    manager->ShowText("7", {0, 0}, rt::Color::red(), c.at[i], -1);
  }
  const std::vector<rt::Vector2> shown = ShownPoints();
  ASSERT_EQ(shown.size(), c.at.size());
  for (rt::Transform* child : menu->transform().children()) {
    if (auto* text = child->GetComponent<FloatingText>(); text && child->gameObject().activeSelf()) {
      EXPECT_NE(std::find(c.at.begin(), c.at.end(), text->currentPos), c.at.end()) << "pinned where it was asked for";
    }
  }
  if (!c.spread) {
    // Counting on both sides handles a point asked for twice: two requests at (2, 1) must give two
    // texts at (2, 1).
    for (rt::Vector2 asked : c.at)
      EXPECT_EQ(std::count(shown.begin(), shown.end(), asked), std::count(c.at.begin(), c.at.end(), asked))
          << asked.x << "," << asked.y;
    return;
  }
  EXPECT_EQ(std::count(shown.begin(), shown.end(), c.at[0]), 1) << "the first keeps its point";
  const rt::Vector2 box = FloatingTextManager::kTextBox;
  // Two texts are clear of each other when they differ by a full box width in x or a full box
  // height in y; one of the two is enough. The small allowance takes up float rounding, and
  // starting j after i visits each pair once.
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_TRUE(std::fabs(shown[i].x - shown[j].x) >= box.x - 1e-4f || std::fabs(shown[i].y - shown[j].y) >= box.y - 1e-4f)
          << "texts " << i << " and " << j << " run into each other";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FloatingTextSpreadTest,
    ::testing::Values(SpreadCase{"FourHitsOnOneEnemyInOneFrame", {{2, 1}, {2, 1}, {2, 1}, {2, 1}}, 0.0f, true},
                      SpreadCase{"ANumberAndItsCritALittleAboveIt", {{2, 1}, {2, 1.2f}}, 0.0f, true},
                      SpreadCase{"HitsInTwoFramesInARow", {{2, 1}, {2.1f, 1}}, 1.0f / 60.0f, true},
                      SpreadCase{"TwoHitsEachOnTwoEnemiesSideBySide", {{2, 1}, {2.3f, 1}, {2, 1}, {2.3f, 1}}, 0.0f, true},
                      SpreadCase{"HitsOnEnemiesFarApart", {{0, 1}, {3, 1}, {6, 1}}, 0.0f, false},
                      SpreadCase{"OnePlaceHalfASecondApart", {{2, 1}, {2, 1}}, 0.5f, false}),
    [](const ::testing::TestParamInfo<SpreadCase>& info) { return std::string(info.param.what); });

}  // namespace
