#include "content/LevelMenuBuilder.h"

#include <iterator>
#include <string>

#include "content/UiKit.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/LevelEarnings.h"
#include "game/ui/level/MenuManager.h"
#include "game/ui/level/Menu_Victory.h"
#include "game/ui/level/SavingLabel.h"
#include "game/ui/level/UI_UI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"

namespace content {

namespace {

using rt::Vector2;

// Anchors are fractions of the parent, with y growing upwards: {0, 1} is its top left corner.
// Positions are offsets from the anchor, so under a top anchor a negative y goes down, and under a
// right one a negative x goes inwards.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr float kButton = 110.0f;
// The dark see-through plate under HUD groups, so they read over any backdrop.
constexpr rt::Color kPlate{0.04f, 0.07f, 0.12f, 0.6f};
constexpr rt::Color kIce{0.66f, 0.9f, 1.0f, 1.0f};

// Binds a button to an operation of the menu, through a handle: a click that arrives after
// the menu is gone does nothing.
template <class Operation>
void Bind(rt::Button& button, MenuManager& menu, Operation operation) {
  // The listener keeps a handle and not the reference, because the panels' buttons sit on another
  // canvas than the menu and could outlive it; the test has to come before the dereference. The
  // operation is kept by value, since the caller's lambda is a temporary.
  button.onClick.AddListener([handle = rt::Handle<MenuManager>(menu), operation] {
    if (handle) operation(*handle);
  });
}

// Makes a root object with the RectTransform that the widgets below it are anchored to. The canvas
// with the higher sortingOrder is drawn on top, so Build's 0 and 10 put the panels over the HUD
// and leave room for a canvas in between.
rt::GameObject& MakeCanvas(rt::Runtime& runtime, const char* name, int sortingOrder) {
  rt::GameObject& object = runtime.CreateObject(name);
  auto& canvas = object.AddComponent<rt::Canvas>();
  canvas.sortingOrder = sortingOrder;
  object.AddComponent<rt::RectTransform>();
  return object;
}

// ---- HUD ---------------------------------------------------------------------------------

UI_UI& BuildHud(rt::Transform& canvas, MenuManager& menu) {
  rt::GameObject& hud = UiKit::Fill(canvas, LevelMenuBuilder::kHud).gameObject();
  auto& ui = hud.AddComponent<UI_UI>();
  rt::Transform& root = hud.transform();

  // Fortress health, top left: a heart, the bar and the numbers on it. It ends 20 units
  // short of the level plate, which on the narrowest layout (1280 wide) starts at x 460.
  UiKit::Picture(root, "HealthPlate", "", kTopLeft, {230, -50}, {420, 72}, kPlate);
  UiKit::Picture(root, "HealthIcon", "icon_heart", kTopLeft, {58, -50}, {60, 60});
  ui.healthSlider = &UiKit::Bar(root, "HealthBar", UiKit::kRed, kTopLeft, {260, -50}, {336, 40});
  ui.health = &UiKit::Label(root, "HealthText", "", 26, kTopLeft, {260, -50}, {336, 40});

  // Coins and experience under it.
  UiKit::Picture(root, "CoinPlate", "", kTopLeft, {108, -124}, {176, 60}, kPlate);
  UiKit::Picture(root, "CoinIcon", "icon_coin", kTopLeft, {50, -124}, {48, 48});
  // Six figures of coins still keep to one line.
  ui.coinTxt = &UiKit::Fit(UiKit::Label(root, "CoinText", "0", 30, kTopLeft, {134, -124}, {110, 52}, UiKit::kGold,
                                        rt::Text::Anchor::MiddleLeft));
  UiKit::Picture(root, "ExpPlate", "", kTopLeft, {296, -124}, {176, 60}, kPlate);
  UiKit::Picture(root, "ExpIcon", "icon_exp", kTopLeft, {238, -124}, {48, 48});
  ui.expTxt = &UiKit::Label(root, "ExpText", "0", 30, kTopLeft, {322, -124}, {110, 52}, kIce,
                            rt::Text::Anchor::MiddleLeft);

  // Level name and wave progress, top centre; its top edge lines up with the health plate's.
  UiKit::Picture(root, "LevelPlate", "", kTop, {0, -60}, {360, 92}, kPlate);
  ui.levelName = &UiKit::Label(root, "LevelName", "", 34, kTop, {0, -38}, {340, 44}, UiKit::kCream);
  UiKit::Picture(root, "WaveIcon", "icon_wave", kTop, {-142, -82}, {40, 40});
  ui.enemyWavePercentSlider = &UiKit::Bar(root, "WaveBar", UiKit::kGold, kTop, {20, -82}, {260, 24});

  // Help and pause, top right.
  Bind(UiKit::IconButton(root, "HelpButton", "icon_help", UiKit::kBlue, kTopRight, {-196, -66}, kButton), menu,
       [](MenuManager& m) { m.OpenHelper(true); });
  Bind(UiKit::IconButton(root, "PauseButton", "icon_pause", UiKit::kOrange, kTopRight, {-70, -66}, kButton), menu,
       [](MenuManager& m) { m.Pause(); });
  return ui;
}

// ---- Panels ------------------------------------------------------------------------------

// "SAVING..." on its plate just under a result panel's frame (whose bottom edge is at
// `frameBottom`), shown while the level's progress is on its way to the save file; made the
// first time it is needed.
void AddSavingLabel(rt::GameObject& panel, float frameBottom) {
  panel.AddComponent<SavingLabel>().make = [frameBottom](rt::Transform& root) -> rt::GameObject& {
    rt::Transform& plate =
        UiKit::Picture(root, "SavingPlate", "", kCentre, {0, frameBottom - 34}, {260, 52}, kPlate).transform();
    UiKit::Label(plate, "Text", SavingLabel::kText, 30, kCentre, {0, 0}, {240, 44}, UiKit::kCream);
    plate.gameObject().SetActive(false);
    return plate.gameObject();
  };
}

rt::GameObject& BuildStartPanel(rt::Transform& canvas) {
  rt::GameObject& panel = UiKit::Screen(canvas, LevelMenuBuilder::kStartPanel, true);
  rt::Transform& root = panel.transform();
  UiKit::Picture(root, "Banner", "", kCentre, {0, 20}, {1280, 200}, {0.14f, 0.21f, 0.31f, 0.92f});
  UiKit::Label(root, "Title", rt::TextKey{"level.get_ready"}, 84, kCentre, {0, 56}, {1000, 110}, UiKit::kGold);
  UiKit::Label(root, "Subtitle", rt::TextKey{"level.defend"}, 36, kCentre, {0, -30}, {1000, 56}, UiKit::kCream);
  return panel;
}

rt::GameObject& BuildPausePanel(rt::Transform& canvas, MenuManager& menu) {
  rt::GameObject& panel = UiKit::Screen(canvas, LevelMenuBuilder::kPausePanel, true);
  rt::Transform& root = panel.transform();
  UiKit::Frame(root, "Frame", {0, 0}, {620, 440});
  UiKit::Label(root, "Title", rt::TextKey{"level.paused"}, 56, kCentre, {0, 158}, {560, 80}, UiKit::kGold);

  Bind(UiKit::IconButton(root, "HomeButton", "icon_home", UiKit::kBlue, kCentre, {-150, 30}, 120), menu,
       [](MenuManager& m) { m.LoadHomeMenuScene(); });
  Bind(UiKit::IconButton(root, "RestartButton", "icon_restart", UiKit::kOrange, kCentre, {0, 30}, 120), menu,
       [](MenuManager& m) { m.RestarLevel(); });
  Bind(UiKit::IconButton(root, "ResumeButton", "icon_play", UiKit::kGreen, kCentre, {150, 30}, 120), menu,
       [](MenuManager& m) { m.Pause(); });

  rt::Button& sound = UiKit::IconButton(root, "SoundButton", "icon_sound_on", UiKit::kSlate, kCentre, {-75, -120}, 104);
  Bind(sound, menu, [](MenuManager& m) { m.TurnSound(); });
  rt::Button& music = UiKit::IconButton(root, "MusicButton", "icon_music_on", UiKit::kSlate, kCentre, {75, -120}, 104);
  Bind(music, menu, [](MenuManager& m) { m.TurnMusic(); });
  menu.soundImage = UiKit::IconOf(sound);
  menu.musicImage = UiKit::IconOf(music);
  menu.soundImageOn = "icon_sound_on";
  menu.soundImageOff = "icon_sound_off";
  menu.musicImageOn = "icon_music_on";
  menu.musicImageOff = "icon_music_off";
  return panel;
}

rt::GameObject& BuildHelpPanel(rt::Transform& canvas, MenuManager& menu) {
  rt::GameObject& panel = UiKit::Screen(canvas, LevelMenuBuilder::kHelpPanel, true);
  rt::Transform& root = panel.transform();
  UiKit::Frame(root, "Frame", {0, 0}, {900, 440});
  UiKit::Label(root, "Title", rt::TextKey{"level.help_title"}, 52, kCentre, {0, 158}, {760, 76}, UiKit::kGold);
  // One label per line: a wrapped label keeps its lines flush left inside its rectangle,
  // which leaves the block off the panel's centre.
  constexpr int kLines = 6;
  for (int i = 0; i < kLines; ++i)
    // Rows as tall as their boxes, so a line drawn larger stays off its neighbours.
    UiKit::Fit(UiKit::Label(root, "Body" + std::to_string(i + 1), rt::TextKey{"level.help_" + std::to_string(i + 1)},
                            28, kCentre, {0, 50.0f - 40.0f * static_cast<float>(i)}, {820, 40}, UiKit::kCream));
  Bind(UiKit::IconButton(root, "CloseButton", "icon_close", UiKit::kRed, kCentre, {400, 170}, 104), menu,
       [](MenuManager& m) { m.OpenHelper(false); });
  return panel;
}

rt::GameObject& BuildVictoryPanel(rt::Transform& canvas, MenuManager& menu) {
  rt::GameObject& panel = UiKit::Screen(canvas, LevelMenuBuilder::kVictoryPanel, true);
  rt::Transform& root = panel.transform();
  UiKit::Frame(root, "Frame", {0, 0}, {760, 560});
  UiKit::Label(root, "Title", rt::TextKey{"level.victory"}, 64, kCentre, {0, 214}, {700, 90}, UiKit::kGold);

  // Empty slots always show; the stars light up over them one by one. Under each, the
  // fortress health it needs more than.
  const float starX[] = {-170.0f, 0.0f, 170.0f};
  const float starY[] = {70.0f, 96.0f, 70.0f};
  const float starSize[] = {130.0f, 150.0f, 130.0f};
  rt::GameObject* stars[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    UiKit::Picture(root, "StarSlot" + n, "star_empty", kCentre, {starX[i], starY[i]}, {starSize[i], starSize[i]});
    stars[i] = &UiKit::Picture(root, "Star" + n, "star_full", kCentre, {starX[i], starY[i]}, {starSize[i], starSize[i]})
                    .gameObject();
    const int share = static_cast<int>(Menu_Victory::kStarHealth[i] * 100.0f + 0.5f);
    // Large enough to read on a phone held sideways (15 px at 800x360).
    rt::Transform& need = UiKit::Widget(root, "StarNeeds" + n, kCentre, {starX[i], -20}, {170, 40}).transform();
    UiKit::Picture(need, "Heart", "icon_heart", {0.0f, 0.5f}, {20, 0}, {34, 34});
    UiKit::Label(need, "Text", "> " + std::to_string(share) + "%", 30, {0.0f, 0.5f}, {102, 0}, {124, 40}, UiKit::kCream,
                 rt::Text::Anchor::MiddleLeft);
  }

  // What the level gave: the health left (which gave the stars) and the coins earned.
  auto& earnings = panel.AddComponent<LevelEarnings>();
  earnings.coinsAtStart = GlobalValue::SavedCoins();
  UiKit::Picture(root, "HealthLeftPlate", "", kCentre, {-130, -82}, {220, 56}, kPlate);
  UiKit::Picture(root, "HealthLeftIcon", "icon_heart", kCentre, {-204, -82}, {40, 40});
  earnings.healthTxt = &UiKit::Label(root, "HealthLeftText", "", 32, kCentre, {-112, -82}, {130, 50}, UiKit::kCream,
                                     rt::Text::Anchor::MiddleLeft);
  UiKit::Picture(root, "CoinsEarnedPlate", "", kCentre, {130, -82}, {220, 56}, kPlate);
  UiKit::Picture(root, "CoinsEarnedIcon", "icon_coin", kCentre, {56, -82}, {40, 40});
  earnings.coinsTxt = &UiKit::Label(root, "CoinsEarnedText", "", 32, kCentre, {148, -82}, {130, 50}, UiKit::kGold,
                                    rt::Text::Anchor::MiddleLeft);

  rt::Button& home = UiKit::IconButton(root, "MenuButton", "icon_home", UiKit::kBlue, kCentre, {-150, -194}, 120);
  Bind(home, menu, [](MenuManager& m) { m.LoadHomeMenuScene(); });
  rt::Button& restart = UiKit::IconButton(root, "RestartButton", "icon_restart", UiKit::kOrange, kCentre, {0, -194}, 120);
  Bind(restart, menu, [](MenuManager& m) { m.RestarLevel(); });
  rt::Button& next = UiKit::IconButton(root, "NextButton", "icon_next", UiKit::kGreen, kCentre, {150, -194}, 120);
  Bind(next, menu, [](MenuManager& m) { m.LoadNextLevel(); });

  auto& victory = panel.AddComponent<Menu_Victory>();
  victory.Menu = &home.gameObject();
  victory.Restart = &restart.gameObject();
  victory.Next = &next.gameObject();
  victory.Star1 = stars[0];
  victory.Star2 = stars[1];
  victory.Star3 = stars[2];
  AddSavingLabel(panel, -280);
  return panel;
}

rt::GameObject& BuildFailPanel(rt::Transform& canvas, MenuManager& menu) {
  rt::GameObject& panel = UiKit::Screen(canvas, LevelMenuBuilder::kFailPanel, true);
  rt::Transform& root = panel.transform();
  UiKit::Frame(root, "Frame", {0, 0}, {760, 500});
  UiKit::Label(root, "Title", rt::TextKey{"level.defeated"}, 64, kCentre, {0, 178}, {700, 90}, UiKit::kRed);
  UiKit::Label(root, "Subtitle", rt::TextKey{"level.fallen"}, 36, kCentre, {0, 40}, {700, 60}, UiKit::kCream);
  Bind(UiKit::IconButton(root, "MenuButton", "icon_home", UiKit::kBlue, kCentre, {-90, -130}, 120), menu,
       [](MenuManager& m) { m.LoadHomeMenuScene(); });
  Bind(UiKit::IconButton(root, "RestartButton", "icon_restart", UiKit::kOrange, kCentre, {90, -130}, 120), menu,
       [](MenuManager& m) { m.RestarLevel(); });
  AddSavingLabel(panel, -250);
  return panel;
}

rt::GameObject& BuildLoadingPanel(rt::Transform& canvas, MenuManager& menu) {
  rt::GameObject& panel = UiKit::Screen(canvas, LevelMenuBuilder::kLoadingPanel, false);
  rt::Transform& root = panel.transform();
  // Opaque and touch-taking: nothing of the level is pressed while it goes.
  auto& back = UiKit::Fill(root, "Back").gameObject().AddComponent<rt::Image>();
  back.color = UiKit::kNavy;
  UiKit::Label(root, "Title", rt::TextKey{"loading.title"}, 56, kCentre, {0, 70}, {700, 80}, UiKit::kGold);
  menu.slider = &UiKit::Bar(root, "ProgressBar", UiKit::kGreen, kCentre, {0, -20}, {640, 44});
  menu.progressText = &UiKit::Label(root, "ProgressText", "0%", 34, kCentre, {0, -90}, {300, 56}, UiKit::kCream);
  return panel;
}

}  // namespace

MenuManager& LevelMenuBuilder::Build(rt::Runtime& runtime) {
  rt::GameObject& canvas = MakeCanvas(runtime, kCanvas, 0);
  auto& menu = canvas.AddComponent<MenuManager>();
  rt::GameObject& hud = BuildHud(canvas.transform(), menu).gameObject();
  // The HUD shows when play begins; until then the start panel has the screen.
  hud.SetActive(false);
  menu.UI = &hud;

  rt::Transform& panels = MakeCanvas(runtime, kPanelCanvas, 10).transform();
  menu.StartUI = &BuildStartPanel(panels);
  menu.PauseUI = &BuildPausePanel(panels, menu);
  menu.HelperUI = &BuildHelpPanel(panels, menu);
  menu.VictotyUI = &BuildVictoryPanel(panels, menu);
  menu.FailUI = &BuildFailPanel(panels, menu);
  // Built last and so drawn over its sibling panels: it covers a pause or victory panel that is
  // still open when loading starts.
  menu.LoadingUI = &BuildLoadingPanel(panels, menu);
  return menu;
}

}  // namespace content
