/*
 * Lays out the level map as one panel: a backdrop, a strip of world pages side by side, and a top
 * bar and arrows that stay put. The pages are children of the strip, so moving that one rectangle
 * moves them together, while the labels and arrows hang from the panel's root. A MapControllerUI
 * on the panel is handed the strip, the step, the world number and the arrows, and every level
 * button points back to it. The home button goes to the home scene's component instead.
 */
#include "content/MapBuilder.h"

#include <string>

#include "content/MenuCanvas.h"
#include "content/SoundBank.h"
#include "content/UiKit.h"
#include "game/ui/menus/Level.h"
#include "game/ui/menus/MainMenuHomeScene.h"
#include "game/ui/menus/MapControllerUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {

using rt::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kButton = 150.0f;
constexpr float kStar = 46.0f;

rt::GameObject& Look(rt::Transform& parent, const char* name, const char* sprite) {
  return UiKit::Picture(parent, name, sprite, kCentre, {0, 0}, {kButton, kButton}).gameObject();
}

// The locked, open and passed looks are all built, on the same spot and at the same size, and
// Level gets a pointer to each so that it can choose between them. `level` counts on through the
// worlds, not from 1 within each.
void BuildLevelButton(rt::Transform& page, MapControllerUI& map, int world, int level, Vector2 position) {
  rt::RectTransform& rect = UiKit::Widget(page, "Level" + std::to_string(level), kCentre, position, {kButton, kButton});
  rt::GameObject& object = rect.gameObject();
  // The touch area: invisible, the looks are drawn by the pictures below.
  auto& face = object.AddComponent<rt::Image>();
  face.color = {1.0f, 1.0f, 1.0f, 0.0f};
  auto& button = object.AddComponent<rt::Button>();
  auto& entry = object.AddComponent<Level>();
  entry.world = world;
  entry.level = level;
  entry.map = &map;
  entry.button = &button;
  rt::Transform& root = object.transform();
  entry.imgLock = &Look(root, "Locked", "level_locked");
  entry.imgOpen = &Look(root, "Open", "level_open");
  entry.imgPass = &Look(root, "Passed", "level_pass");
  // The button's own face is transparent, so a tint on it would not show; the open look stands in
  // as the target graphic.
  button.targetGraphic = entry.imgOpen->GetComponent<rt::Image>();
  entry.numberTxt = &UiKit::Label(root, "Number", std::to_string(level), 58, kCentre, {0, 6}, {kButton, 80});

  rt::GameObject& stars = UiKit::Widget(root, "Stars", kCentre, {0, -kButton * 0.5f - 6.0f}, {160, kStar}).gameObject();
  entry.starGroup = &stars;
  rt::GameObject* full[3] = {};
  for (int i = 0; i < 3; ++i) {
    // The stars are 50 units apart around the centre, at x -50, 0 and 50, with the middle one
    // raised by 6. The full star lies exactly on its empty slot, so hiding it leaves the slot to
    // be seen.
    const Vector2 at{(static_cast<float>(i) - 1.0f) * (kStar + 4.0f), i == 1 ? 6.0f : 0.0f};
    UiKit::Picture(stars.transform(), "Slot" + std::to_string(i + 1), "star_empty", kCentre, at, {kStar, kStar});
    full[i] = &UiKit::Picture(stars.transform(), "Star" + std::to_string(i + 1), "star_full", kCentre, at, {kStar, kStar})
                   .gameObject();
  }
  entry.star1 = full[0];
  entry.star2 = full[1];
  entry.star3 = full[2];
  UiKit::Bind(button, entry, [](Level& l) { l.Play(); });
}

}  // namespace

rt::GameObject& MapBuilder::Build(rt::Transform& canvas, MainMenuHomeScene& home) {
  rt::GameObject& panel = UiKit::Screen(canvas, kPanel, false);
  rt::Transform& root = panel.transform();
  MenuCanvas::Backdrop(root, "menu_back");
  auto& map = panel.AddComponent<MapControllerUI>();
  map.howManyBlocks = kWorlds;
  // The step has to equal the distance between the pages laid out below, or paging would stop the
  // strip between two worlds.
  map.step = kPageWidth;
  map.music = SoundBank::Get("music_map");

  // The strip: page w sits w pages to the right; the strip moves left to show it.
  rt::RectTransform& strip = UiKit::Widget(root, "Worlds", kCentre, {0, -30}, {kPageWidth, 500});
  map.BlockLevel = &strip;
  for (int w = 0; w < kWorlds; ++w) {
    rt::Transform& page =
        UiKit::Widget(strip.transform(), "World" + std::to_string(w + 1), kCentre, {kPageWidth * static_cast<float>(w), 0},
                      {1040, 500})
            .transform();
    UiKit::Picture(page, "Page", "world_page", kCentre, {0, 0}, {1040, 500});
    for (int i = 0; i < kLevelsPerWorld; ++i) {
      const int column = i % 5;
      const int row = i / 5;
      // Two rows of five, filled from the top left. With w = 1 and i = 7 the button is level 18 of
      // world 2, in column 2 and row 1, at x -380 + 380 = 0 and y 110 - 220 = -110.
      BuildLevelButton(page, map, w + 1, w * kLevelsPerWorld + i + 1,
                       {-380.0f + 190.0f * static_cast<float>(column), 110.0f - 220.0f * static_cast<float>(row)});
    }
  }

  // The top bar: home, the world number between the page arrows.
  UiKit::Bind(UiKit::IconButton(root, "HomeButton", "icon_home", UiKit::kBlue, {0.0f, 1.0f}, {70, -66}), home,
              [](MainMenuHomeScene& h) { h.OpenMap(false); });
  UiKit::Label(root, "WorldLabel", rt::TextKey{"map.world"}, 44, {0.5f, 1.0f}, {-76, -60}, {220, 64}, UiKit::kGold,
               rt::Text::Anchor::MiddleRight);
  map.worldTxt = &UiKit::Label(root, "WorldNumber", "1/3", 44, {0.5f, 1.0f}, {130, -60}, {160, 64}, UiKit::kCream,
                               rt::Text::Anchor::MiddleLeft);
  rt::Button& pre = UiKit::IconButton(root, "PreButton", "icon_prev", UiKit::kOrange, {0.0f, 0.5f}, {64, -30}, 104);
  UiKit::Bind(pre, map, [](MapControllerUI& m) { m.Pre(); });
  rt::Button& next = UiKit::IconButton(root, "NextButton", "icon_forward", UiKit::kOrange, {1.0f, 0.5f}, {-64, -30}, 104);
  UiKit::Bind(next, map, [](MapControllerUI& m) { m.Next(); });
  map.preButton = &pre.gameObject();
  map.nextButton = &next.gameObject();
  return panel;
}

}  // namespace content
