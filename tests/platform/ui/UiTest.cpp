/*
 * Tests the UI layer by building small widget trees on canvases, feeding them synthetic pointer
 * input and comparing rectangles, click counts, widget state and the draw list with worked-out
 * values. The fixture's helpers place widgets from the lower-left corner of their parent, so a
 * test's tap points can be read straight off the numbers it passed in. Layout, state and draw-list
 * checks mostly read results right after a change, while pointer checks must run frames, because
 * queued input takes effect only when a frame runs. World recorders stand beside the widgets in
 * some tests to show which presses the interface keeps and which go on to the game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/RuntimeFixture.h"
#include "support/WorldPointerRecorder.h"

namespace {

using rt::Rect;
using rt::Vector2;

// Compares each component within a thousandth of a pixel, because canvas scaling multiplies the
// floats and exact equality would be brittle.
void ExpectRect(const Rect& expected, const Rect& actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-3f);
  EXPECT_NEAR(expected.y, actual.y, 1e-3f);
  EXPECT_NEAR(expected.width, actual.width, 1e-3f);
  EXPECT_NEAR(expected.height, actual.height, 1e-3f);
}

// Wraps the runtime fixture with builders for canvases, widgets and buttons. They return
// references to components owned by the runtime, so a reference must not be used after its object
// is destroyed.
class UiTest : public testing_support::RuntimeFixture {
 protected:
  rt::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto& canvas = Object(name).AddComponent<rt::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }

  // A widget whose lower-left corner sits at `position` (canvas units) in its parent.
  rt::RectTransform& Widget(const std::string& name, rt::Component& parent, Vector2 position, Vector2 size) {
    auto& r = runtime->CreateObject(name, &parent.transform()).AddComponent<rt::RectTransform>();
    // With both anchors and the pivot at the parent's lower-left corner, anchoredPosition is the
    // plain offset of the widget's own corner and sizeDelta is its full size. Tests that need
    // another anchoring overwrite these afterwards.
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
  }

  // The button gets an Image as well, which is the graphic that pointer hits land on; clearing its
  // raycastTarget lets touches through. The listener keeps a reference to `clicks`, so the counter
  // must outlive any click the button can still receive.
  rt::Button& MakeButton(const std::string& name, rt::Component& parent, Vector2 position, Vector2 size, int& clicks) {
    rt::GameObject& o = Widget(name, parent, position, size).gameObject();
    o.AddComponent<rt::Image>();
    auto& button = o.AddComponent<rt::Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  rt::UiSystem& ui() { return runtime->System<rt::UiSystem>(); }

  // Click queues a press and a release that are seen in successive frames, so two frames are
  // needed for the whole tap to be handled before the test looks at its counters.
  void Tap(Vector2 p) {
    input.Click(p);
    Frames(2);
  }
};

// ---- Layout ------------------------------------------------------------------------------

// Where a widget is placed in its parent, in canvas units.
struct Placement {
  // Filled by position in the tables below, so reordering these fields would silently change the
  // cases.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// `expected` is in screen pixels, while `placement` is in canvas units; the canvas scale implied
// by the screen size and mode links the two.
struct LayoutCase {
  const char* name;
  int screenWidth, screenHeight;
  rt::Canvas::ScreenMatchMode mode;
  float match;
  Placement placement;
  Rect expected;
};

// Expand takes the smaller of the two ratios to 1280 x 720. For 2340 x 1080 these are 1.828125 and
// 1.5, so the scale is 1.5 and the canvas becomes 1560 units wide; for 1024 x 768 the width wins
// with 0.8. Matching with 0 uses the width ratio alone, hence 200 * 1.828125 = 365.625.
TEST_F(UiTest, RectLayoutFollowsAnchorsPivotAndTheScreenSize) {
  using Mode = rt::Canvas::ScreenMatchMode;
  // At 1280 x 720 the pivot lands at (1270, 710), and taking off the size of 200 x 50 gives the
  // corner (1070, 660).
  const Placement topRight{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50}};
  // The anchors span the whole width, so sizeDelta.x is added to it: 1280 - 40 = 1240, leaving 20
  // units free on either side. On the 1560-unit canvas it is 1520 units, or 2280 pixels.
  const Placement bottomBar{{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 30}};
  const Placement centred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
  // clang-format off
  const LayoutCase cases[] = {
      {"corner at reference size",         1280, 720,  Mode::Expand, 0, topRight,  {1070, 660, 200, 50}},
      {"corner at 1.5x",                   1920, 1080, Mode::Expand, 0, topRight,  {1605, 990, 300, 75}},
      {"corner on a wider screen",         2340, 1080, Mode::Expand, 0, topRight,  {2025, 990, 300, 75}},
      {"corner matching width",            2340, 1080, Mode::MatchWidthOrHeight, 0, topRight,
                                           {1956.09375f, 970.3125f, 365.625f, 91.40625f}},
      {"bottom bar stretched",             1280, 720,  Mode::Expand, 0, bottomBar, {20, 20, 1240, 30}},
      {"bottom bar on a wider screen",     2340, 1080, Mode::Expand, 0, bottomBar, {30, 30, 2280, 45}},
      {"centred on 4:3 fits the width",    1024, 768,  Mode::Expand, 0, centred,   {432, 344, 160, 80}},
  };
  // clang-format on
  auto& canvas = MakeCanvas("canvas");
  // One widget serves all the cases. Each case writes every placement field and canvas setting in
  // use, so nothing carries over from the one before.
  auto& r = Widget("w", canvas, {}, {});
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Screen::SetResolution(c.screenWidth, c.screenHeight);
    canvas.screenMatchMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    r.anchorMin = c.placement.anchorMin;
    r.anchorMax = c.placement.anchorMax;
    r.pivot = c.placement.pivot;
    r.anchoredPosition = c.placement.anchoredPosition;
    r.sizeDelta = c.placement.sizeDelta;
    // No frame runs between the changes and this read, so the rectangle has to be up to date on
    // demand.
    ExpectRect(c.expected, r.screenRect());
  }
}

TEST_F(UiTest, NestedRectsComposeThroughPlainObjectsAndLocalScale) {
  rt::Screen::SetResolution(1920, 1080);  // canvas scale 1.5
  auto& canvas = MakeCanvas("canvas");
  auto& panel = Widget("panel", canvas, {}, {400, 200});
  // The 1280 x 720 unit canvas has its centre at (640, 360), so the panel starts at (440, 260),
  // which is (660, 390) in pixels.
  panel.anchorMin = panel.anchorMax = panel.pivot = {0.5f, 0.5f};
  ExpectRect({660, 390, 600, 300}, panel.screenRect());

  // A plain object in between takes its parent's rectangle, so the child lays out as if it
  // were directly under the panel.
  auto& plain = runtime->CreateObject("plain", &panel.transform());
  auto& child = runtime->CreateObject("child", &plain.transform()).AddComponent<rt::RectTransform>();
  child.anchorMin = child.anchorMax = child.pivot = {1, 0.5f};
  child.anchoredPosition = {-10, 0};
  child.sizeDelta = {100, 50};
  // rect() is in canvas units relative to the pivot. A pivot on the middle of the right edge
  // therefore puts the corner at (-100, -25).
  ExpectRect({-100, -25, 100, 50}, child.rect());
  // The panel's right edge is at 840 units, so the pivot sits at (830, 360). The corner is (730,
  // 335), times 1.5.
  ExpectRect({1095, 502.5f, 150, 75}, child.screenRect());
  auto& fill = plain.AddComponent<rt::Image>();
  ExpectRect(panel.screenRect(), fill.screenRect());

  // Scale grows the rectangle about the pivot, which stays put.
  child.transform().SetLocalScale({2, 2, 1});
  // The pivot is at pixel (1245, 540). Doubling to 300 x 150 reaches 300 to the left of it and 75
  // below it.
  ExpectRect({945, 465, 300, 150}, child.screenRect());

  // Pinning to a screen point moves the pivot there and keeps the size.
  child.SetScreenPosition({100, 200});
  EXPECT_NEAR(100, child.screenPosition().x, 1e-3f);
  EXPECT_NEAR(200, child.screenPosition().y, 1e-3f);
  // The pivot is on the right edge, so the left side goes to 100 - 300 = -200. The rectangle is
  // not held inside the screen.
  ExpectRect({-200, 125, 300, 150}, child.screenRect());
}

// ---- Pointer routing ---------------------------------------------------------------------

// A top button over a bottom one, the top one inside a panel with a canvas group.
struct Stack {
  // Borrowed pointers, good only until the case's canvas is destroyed.
  rt::CanvasGroup* panelGroup;
  rt::Button* top;
};

// The two counts tell three outcomes apart: 1, 0 is a normal click, 0, 0 means the touch was
// swallowed, and 0, 1 means it passed through to the button below.
struct RoutingCase {
  const char* name;
  std::function<void(Stack&)> configure;
  int topClicks;
  int bottomClicks;
};

TEST_F(UiTest, ClicksAreRoutedThroughCanvasGroups) {
  const RoutingCase cases[] = {
      {"the top button takes the click", [](Stack&) {}, 1, 0},
      {"a non-interactable top button swallows the touch", [](Stack& s) { s.top->interactable = false; }, 0, 0},
      {"a non-interactable group swallows the touch", [](Stack& s) { s.panelGroup->interactable = false; }, 0, 0},
      {"a group that does not block lets the touch through", [](Stack& s) { s.panelGroup->blocksRaycasts = false; }, 0,
       1},
      {"a graphic that is no raycast target lets it through",
       [](Stack& s) { s.top->GetComponent<rt::Image>()->raycastTarget = false; }, 0, 1},
      {"an inactive top button lets it through", [](Stack& s) { s.top->gameObject().SetActive(false); }, 0, 1},
      {"a disabled top button still covers the bottom one", [](Stack& s) { s.top->SetEnabled(false); }, 0, 0},
      {"a child group that ignores its parents decides alone",
       [](Stack& s) {
         // The parent group is switched off first, so the click can arrive only if the child's
         // group really cuts the inheritance.
         s.panelGroup->interactable = false;
         auto& own = s.top->gameObject().AddComponent<rt::CanvasGroup>();
         own.ignoreParentGroups = true;
       },
       1, 0},
      {"a child group that ignores its parents blocks again",
       [](Stack& s) {
         s.panelGroup->blocksRaycasts = false;
         s.top->gameObject().AddComponent<rt::CanvasGroup>().ignoreParentGroups = true;
       },
       1, 0},
      {"a group of alpha 0 still takes touches", [](Stack& s) { s.panelGroup->alpha = 0; }, 1, 0},
      {"a disabled group counts for nothing",
       [](Stack& s) {
         // Without the disabling on the next line this setting would swallow the touch, as an
         // earlier case shows, so a click proves the disabled group is skipped.
         s.panelGroup->interactable = false;
         s.panelGroup->SetEnabled(false);
       },
       1, 0},
  };
  for (const RoutingCase& c : cases) {
    SCOPED_TRACE(c.name);
    int topClicks = 0;
    int bottomClicks = 0;
    auto& canvas = MakeCanvas("canvas");
    // Made before the panel, so it is the earlier sibling and lies underneath.
    MakeButton("bottom", canvas, {100, 100}, {200, 100}, bottomClicks);
    // A plain object takes its parent's rectangle, so the top button's offset of (100, 100) puts
    // it exactly over the bottom one.
    auto& panel = runtime->CreateObject("panel", &canvas.transform());
    // The group has to exist before the button is built under it, so `top` starts as null and is
    // set on the next line, before configure uses it.
    Stack s{&panel.AddComponent<rt::CanvasGroup>(), nullptr};
    s.top = &MakeButton("top", panel.transform(), {100, 100}, {200, 100}, topClicks);
    c.configure(s);

    Tap({150, 150});
    EXPECT_EQ(c.topClicks, topClicks);
    EXPECT_EQ(c.bottomClicks, bottomClicks);
    // The old canvas goes away, with a frame run, before the next case builds its own at the same
    // place. The counters its listeners refer to are still in scope here.
    runtime->Destroy(canvas.gameObject());
    Frames(1);
  }
}

TEST_F(UiTest, TheTopmostWidgetTakesTheTouch) {
  int early = 0, late = 0, parent = 0, child = 0;
  // The canvas made first draws over the later one because of its sorting order.
  auto& front = MakeCanvas("front", 5);
  // Made later and covering the same area, so creation order alone would favour this one.
  auto& back = MakeCanvas("back", 0);
  MakeButton("early", front, {0, 0}, {100, 100}, early);
  MakeButton("late", back, {0, 0}, {100, 100}, late);
  Tap({50, 50});
  EXPECT_EQ(1, early);
  EXPECT_EQ(0, late);
  // Now below the back canvas's 0, so the same tap reaches the other button. The counters are
  // running totals, which is why `early` stays at 1.
  front.sortingOrder = -1;
  Tap({50, 50});
  EXPECT_EQ(1, early);
  EXPECT_EQ(1, late);

  // A child draws over its parent; a label without a button of its own passes its touch to
  // the button it sits in.
  rt::Button& outer = MakeButton("parent", back, {300, 0}, {200, 200}, parent);
  // Covers (300, 0) to (400, 100) on the screen, so the tap at (350, 50) must count for the child
  // alone. The label covers (400, 100) to (500, 200), where the second tap lands.
  MakeButton("child", outer, {0, 0}, {100, 100}, child);
  auto& label = Widget("label", outer, {100, 100}, {100, 100}).gameObject().AddComponent<rt::Text>();
  label.text = "Go";
  Tap({350, 50});
  Tap({450, 150});
  EXPECT_EQ(1, child);
  EXPECT_EQ(1, parent);
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOverTheSameButton) {
  int a = 0, b = 0;
  auto& canvas = MakeCanvas("canvas");
  MakeButton("a", canvas, {0, 0}, {100, 100}, a);
  MakeButton("b", canvas, {200, 0}, {100, 100}, b);

  // Pressed on one button and released on the other: neither may click.
  input.PointerDown({50, 50});
  Frames(1);
  input.PointerUp({250, 50});
  Frames(1);
  EXPECT_EQ(0, a);
  EXPECT_EQ(0, b);

  // Leaving the button while held and coming back before the release still clicks.
  input.PointerDown({50, 50});
  Frames(1);
  // This passes over the other button while held, which must not hand the press to it.
  input.PointerMove({250, 50});
  Frames(1);
  input.PointerUp({60, 60});
  Frames(1);
  EXPECT_EQ(1, a);

  // A press and release within one frame clicks once.
  input.PointerDown({250, 50});
  input.PointerUp({250, 50});
  Frames(1);
  EXPECT_EQ(1, b);
  // Once the release is handled no button may be left recorded as pressed.
  EXPECT_EQ(nullptr, ui().pressed());
}

TEST_F(UiTest, ClicksWorkWhileTimeIsFrozen) {
  int clicks = 0;
  MakeButton("resume", MakeCanvas("canvas"), {0, 0}, {100, 100}, clicks);
  // Frames still run with the time scale at zero, so pointer handling must not depend on scaled
  // time. A pause menu's buttons rely on this.
  rt::Time::SetTimeScale(0);
  Tap({10, 10});
  EXPECT_EQ(1, clicks);
}

// ---- The interface takes a press first ---------------------------------------------------

TEST_F(UiTest, APressOnAWidgetThatTakesTouchesIsTheInterfacesAndTheRestReachTheWorldAtOnce) {
  int clicks = 0;
  auto& canvas = MakeCanvas("canvas");
  MakeButton("button", canvas, {0, 0}, {100, 100}, clicks);
  // Shares the counter with the first button, so the final total of 1 also shows that this one
  // never clicked.
  MakeButton("off", canvas, {0, 200}, {100, 100}, clicks).interactable = false;
  Widget("panel", canvas, {200, 0}, {100, 100}).gameObject().AddComponent<rt::Image>();
  auto& ghost = Widget("ghost", canvas, {400, 0}, {100, 100}).gameObject();
  ghost.AddComponent<rt::Image>();
  // The same kind of image as the panel, but its group does not block, so a press here belongs to
  // the world.
  ghost.AddComponent<rt::CanvasGroup>().blocksRaycasts = false;
  auto& world = Object("battlefield").AddComponent<testing_support::WorldPointerRecorder>();
  Frames(1);

  struct Case {
    const char* where;
    Vector2 point;
    bool taken;
  };
  const Case cases[] = {{"button", {50, 50}, true},   {"non-interactable button", {50, 250}, true},
                        {"plain image", {250, 50}, true}, {"group that lets touches through", {450, 50}, false},
                        {"nothing", {700, 500}, false}};
  for (const Case& c : cases) {
    // Starts each case with an empty record, so the expected lines need to cover only its own
    // press.
    world.seen.clear();
    input.Click(c.point);
    Frames(1);
    // Read after the frame that handled the press; the release follows one frame later. If this is
    // 7, the recorder should hold "7: down held" and "8: up".
    const int pressFrame = rt::Time::frameCount();
    // The verdict is ready in the very frame of the press, so world code never has to wait for it
    // or undo anything.
    EXPECT_EQ(rt::Input::PointerTakenByInterface(rt::Input::kMouse), c.taken) << c.where;
    EXPECT_TRUE(rt::Input::GetMouseButtonDown(0)) << "the raw pointer shows every press: " << c.where;
    Frames(1);
    const std::vector<std::string> reached = {std::to_string(pressFrame) + ": down held",
                                              std::to_string(pressFrame + 1) + ": up"};
    EXPECT_EQ(world.seen, c.taken ? std::vector<std::string>{} : reached) << c.where;
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, APressBelongsToWhereItBeganUpToItsRelease) {
  int clicks = 0;
  auto& canvas = MakeCanvas("canvas");
  MakeButton("button", canvas, {0, 0}, {100, 100}, clicks);
  auto& world = Object("battlefield").AddComponent<testing_support::WorldPointerRecorder>();
  Frames(1);
  const int start = rt::Time::frameCount();
  // Builds a recorder line from a frame offset. `what` brings its own leading space, so frame(2, "
  // held") with a start of 10 gives "12: held".
  auto frame = [&](int n, const char* what) { return std::to_string(start + n) + ":" + what; };

  // Begun in the world, dragged over the button and released there: the world sees it all
  // (a camera drag never loses its end), and the button does not click.
  input.PointerDown({500, 50});
  Frames(1);
  input.PointerMove({50, 50});
  Frames(1);
  input.PointerUp({50, 50});
  Frames(1);
  // Begun on the button, dragged into the world and released there: the world sees none of it.
  input.PointerDown({50, 50});
  Frames(1);
  input.PointerMove({500, 50});
  Frames(1);
  input.PointerUp({500, 50});
  Frames(1);
  // The second gesture takes up frames 4 to 6 and must add nothing, so checking the whole list
  // once covers both gestures.
  EXPECT_EQ(world.seen, (std::vector<std::string>{frame(1, " down held"), frame(2, " held"), frame(3, " up")}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, EachFingerPressesItsOwnWidgetAndTheWorldGetsTheFingersLeft) {
  int a = 0, b = 0;
  auto& canvas = MakeCanvas("canvas");
  MakeButton("a", canvas, {0, 0}, {100, 100}, a);
  rt::Button& shared = MakeButton("b", canvas, {200, 0}, {100, 100}, b);
  auto& secondFinger = Object("battlefield").AddComponent<testing_support::WorldPointerRecorder>();
  // Records finger 2 alone, so what finger 1 does never shows up in `seen`.
  secondFinger.pointer = 2;
  Frames(1);

  input.Click({50, 50}, 1);
  input.Click({250, 50}, 2);
  Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // Both fingers pressed widgets, so the world gets neither of them.
  EXPECT_TRUE(secondFinger.seen.empty());

  // Finger 1 on a button, finger 2 in the world in the same frame: only finger 2 reaches
  // the world; the primary pointer (finger 1, the first to press) does not.
  input.PointerDown({50, 50}, 1);
  input.PointerDown({600, 300}, 2);
  Frames(1);
  EXPECT_EQ(rt::Input::primaryPointerId(), 1);
  EXPECT_FALSE(rt::Input::GetWorldPointerDown());
  EXPECT_EQ(secondFinger.seen, (std::vector<std::string>{std::to_string(rt::Time::frameCount()) + ": down held"}));
  input.PointerUp({50, 50}, 1);
  input.PointerUp({600, 300}, 2);
  Frames(1);
  EXPECT_EQ(a, 2);

  // Two fingers on one button: it stays pressed until the last lifts, and each release over
  // it is a click of its own press.
  input.PointerDown({250, 50}, 1);
  input.PointerDown({260, 60}, 2);
  Frames(1);
  input.PointerUp({250, 50}, 1);
  Frames(1);
  EXPECT_TRUE(shared.isPointerDown());
  // Presses are kept per pointer: finger 2 still holds the button after finger 1 has lifted.
  EXPECT_EQ(ui().pressed(2), &shared);
  input.PointerUp({260, 60}, 2);
  Frames(1);
  EXPECT_FALSE(shared.isPointerDown());
  // One click from the first tap plus one for each of the two releases.
  EXPECT_EQ(b, 3);
}

TEST_F(UiTest, PointerOverUiCountsOnlyWidgetsThatTakeTouches) {
  auto& canvas = MakeCanvas("canvas");
  Widget("image", canvas, {0, 0}, {100, 100}).gameObject().AddComponent<rt::Image>();
  auto& ghost = Widget("ghost", canvas, {200, 0}, {100, 100}).gameObject();
  ghost.AddComponent<rt::Image>();
  ghost.AddComponent<rt::CanvasGroup>().blocksRaycasts = false;

  const std::pair<Vector2, bool> probes[] = {{{50, 50}, true}, {{250, 50}, false}, {{500, 500}, false}};
  for (auto [point, over] : probes) {
    input.PointerMove(point);
    Frames(1);
    EXPECT_EQ(over, ui().IsPointerOverUi()) << point.x << "," << point.y;
  }
  // The image is still at this point, where the first probe found it, so only the disabled canvas
  // can change the answer.
  canvas.SetEnabled(false);
  input.PointerMove({50, 50});
  Frames(1);
  EXPECT_FALSE(ui().IsPointerOverUi());
}

// ---- Widget state ------------------------------------------------------------------------

TEST_F(UiTest, ButtonTintFollowsInteractableGroupsAndThePointer) {
  using State = rt::Selectable::State;
  int clicks = 0;
  auto& canvas = MakeCanvas("canvas");
  auto& group = canvas.gameObject().AddComponent<rt::CanvasGroup>();
  rt::Button& button = MakeButton("b", canvas, {0, 0}, {100, 100}, clicks);
  auto* image = button.GetComponent<rt::Image>();
  // A colour that is not plain white makes a tint that multiplies differ from one that replaces
  // the colour.
  image->color = {1, 0.5f, 0.5f, 1};
  // The button's image is the only thing drawn, so it is entry 0. The list is built afresh on each
  // call and shows changes without a frame.
  auto drawn = [&] { return ui().VisibleWidgets().at(0).color; };

  EXPECT_EQ(State::Normal, button.state());
  EXPECT_EQ(image->color, drawn());

  button.interactable = false;
  EXPECT_EQ(State::Disabled, button.state());
  const rt::Color disabled = button.colors.disabledColor;
  EXPECT_EQ(image->color * disabled, drawn());
  // Interactable again before the group is switched off, so each cause of the disabled state is
  // tested alone.
  button.interactable = true;
  group.interactable = false;
  EXPECT_EQ(State::Disabled, button.state());
  group.interactable = true;

  input.PointerMove({50, 50});
  Frames(1);
  EXPECT_EQ(State::Highlighted, button.state());
  input.PointerDown({50, 50});
  Frames(1);
  EXPECT_EQ(State::Pressed, button.state());
  EXPECT_EQ(image->color * button.colors.pressedColor, drawn());
  // Released away from the button, because over it the state would be expected to return to
  // Highlighted and not Normal.
  input.PointerUp({500, 500});
  Frames(1);
  EXPECT_EQ(State::Normal, button.state());

  // With no transition the disabled button is drawn in its image's own colour.
  button.transition = rt::Selectable::Transition::None;
  button.interactable = false;
  EXPECT_EQ(image->color, drawn());
}

TEST_F(UiTest, FillAmountIsClampedToTheUnitRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN needs its own case because it fails every ordered comparison, so a clamp made of
  // comparisons alone could let it through. Infinity simply clamps to 1.
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {nan, 0}, {inf, 1}};
  auto& image = Object().AddComponent<rt::Image>();
  for (auto [in, out] : cases) {
    image.SetFillAmount(in);
    EXPECT_EQ(out, image.fillAmount()) << in;
  }
}

TEST_F(UiTest, SliderValueStaysInRangeAndDrivesItsFill) {
  auto& canvas = MakeCanvas("canvas");
  rt::RectTransform& track = Widget("slider", canvas, {100, 0}, {400, 20});
  auto& slider = track.gameObject().AddComponent<rt::Slider>();
  track.gameObject().AddComponent<rt::Image>();
  // Has no size of its own; it becomes visible only as the slider moves its right anchor along the
  // track.
  rt::RectTransform& fill = Widget("fill", track, {0, 0}, {0, 0});
  slider.fillRect = &fill;
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Listeners hear only real changes, after clamping: the repeated 0.25 is silent, 1.5 is heard as
  // 1 and -3 as 0. NaN arrives while the value is 0 and adds nothing.
  for (float v : {0.25f, 0.25f, 1.5f, -3.0f, nan}) slider.SetValue(v);
  EXPECT_EQ((std::vector<float>{0.25f, 1.0f, 0.0f}), heard);

  // The range must be widened before the value is set, or 3.4 would be clamped to 1.
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(true);
  slider.SetValue(3.4f);
  EXPECT_EQ(3, slider.value());
  EXPECT_FLOAT_EQ(0.3f, slider.normalizedValue());
  EXPECT_FLOAT_EQ(0.3f, fill.anchorMax.x);
  // The track starts at x = 100 and is 400 wide, so a fill of 0.3 is 120 wide.
  ExpectRect({100, 0, 120, 20}, fill.screenRect());
  // Lowering the maximum pulls the current 3 down to 2 at once, with no SetValue call.
  slider.SetMaxValue(2);
  EXPECT_EQ(2, slider.value());

  // Dragging sets the value from the pointer's place along the track.
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(false);
  // (200 - 100) / 400 = 0.25 of the track, times the range of 10, gives 2.5. Likewise x = 450
  // gives 350 / 400 = 0.875, or 8.75.
  input.PointerDown({200, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(2.5f, slider.value());
  input.PointerMove({450, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(8.75f, slider.value());
  // Beyond the track's end at 500. The drag carries on outside the widget, the release position
  // still counts, and the value stops at the maximum.
  input.PointerUp({900, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(10, slider.value());

  slider.interactable = false;
  // On a live slider this tap would set 2.5, so an unchanged 10 shows that the input was ignored.
  Tap({200, 10});
  EXPECT_FLOAT_EQ(10, slider.value());
}

// ---- Draw list ---------------------------------------------------------------------------

TEST_F(UiTest, VisibleWidgetsComeInDrawOrderWithEffectiveAlpha) {
  rt::Screen::SetResolution(1920, 1080);
  // Made first but with the higher sorting order, so its widget must come last in the list.
  auto& over = MakeCanvas("over", 1);
  auto& under = MakeCanvas("under", 0);
  Widget("x", over, {0, 0}, {10, 10}).gameObject().AddComponent<rt::Image>();
  rt::RectTransform& p = Widget("p", under, {0, 0}, {10, 10});
  p.gameObject().AddComponent<rt::Image>().color.a = 0.8f;
  // The group's alpha multiplies that of its own object and its descendants: 0.8 * 0.5 = 0.4 for
  // the image, and 1 * 0.5 = 0.5 for the text beneath it.
  p.gameObject().AddComponent<rt::CanvasGroup>().alpha = 0.5f;
  Widget("c", p, {0, 0}, {10, 10}).gameObject().AddComponent<rt::Text>().fontSize = 20;
  Widget("s", under, {0, 0}, {10, 10}).gameObject().AddComponent<rt::Image>();
  rt::RectTransform& hidden = Widget("hidden", under, {0, 0}, {10, 10});
  hidden.gameObject().AddComponent<rt::Image>();
  hidden.gameObject().SetActive(false);
  rt::RectTransform& faded = Widget("faded", under, {0, 0}, {10, 10});
  faded.gameObject().AddComponent<rt::Image>();
  // A group of alpha 0 drops the widget from the draw list, though such a group still takes
  // touches, as the routing cases show.
  faded.gameObject().AddComponent<rt::CanvasGroup>().alpha = 0;
  p.transform().SetAsLastSibling();  // siblings draw in sibling order, not creation order

  std::vector<std::string> names;
  std::vector<float> alphas;
  for (const rt::UiDrawEntry& e : ui().VisibleWidgets()) {
    names.push_back(e.graphic->name());
    alphas.push_back(e.color.a);
  }
  EXPECT_EQ((std::vector<std::string>{"s", "p", "c", "x"}), names);
  EXPECT_EQ((std::vector<float>{1, 0.4f, 0.5f, 1}), alphas);

  // Copied out, because the list returned by the call is a temporary. Index 2 is the text "c", as
  // the order checked above establishes.
  const rt::UiDrawEntry label = ui().VisibleWidgets().at(2);
  ASSERT_NE(nullptr, label.text);
  EXPECT_EQ(nullptr, label.image);
  // Screen pixels per canvas unit, 1080 / 720 = 1.5 here, which also turns the 10-unit label into
  // 15 pixels.
  EXPECT_FLOAT_EQ(1.5f, label.pixelsPerUnit);
  ExpectRect({0, 0, 15, 15}, label.screenRect);
}

}  // namespace
