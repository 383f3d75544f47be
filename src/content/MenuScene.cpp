/*
 * Builds the home menu scene from code, one canvas per layer, when the runtime loads the scene
 * registered under its name. Build makes the run-wide objects, the camera and the sounds first,
 * then the home canvas with the component that nearly every other screen reports to. The map,
 * shop, settings and loading builders take that component by reference, bind their buttons to it,
 * and have their panel roots stored in it. The resets go through a ResetData of their own, which
 * is joined to the confirm popup once both exist.
 */
#include "content/MenuScene.h"

#include "content/MapBuilder.h"
#include "content/MenuCanvas.h"
#include "content/RunWideObjects.h"
#include "content/ShopBuilder.h"
#include "content/SoundBank.h"
#include "content/UiKit.h"
#include "game/ui/level/BlackScreenUI.h"
#include "game/audio/SoundManager.h"
#include "game/ui/menus/BatterySaverToggle.h"
#include "game/ui/menus/LanguageToggle.h"
#include "game/ui/menus/ConfirmPopup.h"
#include "game/ui/menus/LargerTextToggle.h"
#include "game/ui/menus/LinkAllowList.h"
#include "game/ui/menus/MainMenuHomeScene.h"
#include "game/ui/menus/ResetData.h"
#include "game/ui/menus/VolumeSlider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

namespace {

using rt::Vector2;
using Home = MainMenuHomeScene;

// Anchors are fractions of the parent with y growing upward, so a top corner has y 1 and its
// widgets take negative y offsets to come inside.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};
constexpr rt::Color kPlate{0.04f, 0.07f, 0.12f, 0.6f};
// The settings panel's columns and rows.
constexpr float kLeftColumn = -290.0f;
constexpr float kRightColumn = 290.0f;
constexpr float kFirstRow = 150.0f;
constexpr float kSecondRow = 40.0f;
// This row is 88 below the second, not 110. The language button, 76 high, then has its top at -10,
// just under the effects slider, which is 96 high and ends at 40 - 48 = -8.
constexpr float kThirdRow = -48.0f;

// Besides drawing the home screen, this fills in the fields of `home` that point at its widgets:
// the coin label, the two icon pictures and their sprite names. The loading bar and its text are
// set later, by BuildLoading.
void BuildHome(rt::Transform& root, Home& home) {
  MenuCanvas::Backdrop(root, "menu_back");

  // Coins, top left.
  UiKit::Picture(root, "CoinPlate", "", kTopLeft, {150, -56}, {250, 76}, kPlate);
  UiKit::Picture(root, "CoinIcon", "icon_coin", kTopLeft, {62, -56}, {56, 56});
  // The coin label is appended because coinTxt is a list, which can hold more than one label for
  // the same amount.
  home.coinTxt.emplace_back(&UiKit::Label(root, "CoinText", "0", 38, kTopLeft, {176, -56}, {160, 60}, UiKit::kGold,
                                          rt::Text::Anchor::MiddleLeft));

  // Sound, music and settings, top right.
  rt::Button& sound = UiKit::IconButton(root, "SoundButton", "icon_sound_on", UiKit::kSlate, kTopRight, {-322, -66});
  // The lambda captures nothing; the component given to Bind reaches it as the parameter, so
  // nothing local to this function has to outlive it.
  UiKit::Bind(sound, home, [](Home& h) { h.TurnSound(); });
  rt::Button& music = UiKit::IconButton(root, "MusicButton", "icon_music_on", UiKit::kSlate, kTopRight, {-196, -66});
  UiKit::Bind(music, home, [](Home& h) { h.TurnMusic(); });
  UiKit::Bind(UiKit::IconButton(root, "SettingsButton", "icon_settings", UiKit::kSlate, kTopRight, {-70, -66}), home,
              [](Home& h) { h.Setting(true); });
  // The pictures inside the buttons are kept, not the buttons, since the icon is what differs
  // between on and off. Both buttons are built with their on icons.
  home.soundImage = UiKit::IconOf(sound);
  home.musicImage = UiKit::IconOf(music);
  home.soundImageOn = "icon_sound_on";
  home.soundImageOff = "icon_sound_off";
  home.musicImageOn = "icon_music_on";
  home.musicImageOff = "icon_music_off";

  // The game's name and the three ways on.
  UiKit::Picture(root, "Logo", "splash_logo", kCentre, {0, 190}, {180, 180});
  UiKit::Label(root, "Title", rt::TextKey{"home.title"}, 76, kCentre, {0, 50}, {1100, 100}, UiKit::kGold);
  UiKit::Bind(UiKit::TextButton(root, "PlayButton", rt::TextKey{"home.play"}, 60, UiKit::kGreen, kCentre, {0, -80}, {380, 124}), home,
              [](Home& h) { h.OpenMap(true); });
  UiKit::Bind(UiKit::TextButton(root, "ShopButton", rt::TextKey{"home.shop"}, 44, UiKit::kOrange, kCentre, {-200, -226}, {340, 104}),
              home, [](Home& h) { h.OpenShop(true); });
  UiKit::Bind(UiKit::TextButton(root, "TutorialButton", rt::TextKey{"home.tutorial"}, 44, UiKit::kBlue, kCentre, {200, -226}, {340, 104}),
              home, [](Home& h) { h.Tutorial(); });

  // The game's pages, bottom left; the exit, bottom right.
  UiKit::Bind(UiKit::IconButton(root, "FacebookButton", "icon_facebook", UiKit::kBlue, kBottomLeft, {70, 66}), home,
              [](Home& h) { h.Facebook(); });
  UiKit::Bind(UiKit::IconButton(root, "TwitterButton", "icon_twitter", UiKit::kBlue, kBottomLeft, {196, 66}), home,
              [](Home& h) { h.Twitter(); });
  UiKit::Bind(UiKit::IconButton(root, "ExitButton", "icon_exit", UiKit::kRed, kBottomRight, {-70, 66}), home,
              [](Home& h) { h.ExitGame(); });
  // Both addresses come from LinkAllowList's constants, so they are changed there and not in the
  // menu.
  home.facebookLink = std::string(LinkAllowList::kFacebookPage);
  home.twitterLink = std::string(LinkAllowList::kTwitterPage);
}

// A volume row of the settings panel: its name, the slider, the percentage.
VolumeSlider& BuildVolumeRow(rt::GameObject& panel, const std::string& name, const rt::TextKey& caption,
                             VolumeSlider::Channel channel, float y) {
  rt::Transform& root = panel.transform();
  // The three parts share the left column without touching: the label covers x -560 to -370, the
  // slider -360 to -140 and the value -135 to -5. Widening one means moving its neighbours.
  UiKit::Label(root, name + "Label", caption, 30, kCentre, {kLeftColumn - 175, y}, {190, 60}, UiKit::kCream,
               rt::Text::Anchor::MiddleLeft);
  rt::Slider& slider = UiKit::DragSlider(root, name + "Slider", UiKit::kGreen, kCentre, {kLeftColumn + 40, y}, {220, 96});
  // The VolumeSlider sits on the slider's own object, and its channel is what tells the two rows
  // apart.
  auto& row = slider.gameObject().AddComponent<VolumeSlider>();
  row.channel = channel;
  row.slider = &slider;
  row.valueTxt = &UiKit::Label(root, name + "Value", "100%", 30, kCentre, {kLeftColumn + 220, y}, {130, 60},
                               UiKit::kGold, rt::Text::Anchor::MiddleRight);
  return row;
}

// Two columns, for a phone held sideways: the volumes and the language on the left, the
// level's drawing and the text size on the right, the two resets across the bottom. A caption
// that runs long in a language shrinks to fit its button.
rt::GameObject& BuildSettings(rt::Transform& canvas, Home& home, ResetData& reset, const SoundManager& sounds) {
  rt::GameObject& panel = UiKit::Screen(canvas, MenuScene::kSettings, true);
  rt::Transform& root = panel.transform();
  // A plain frame and a band of its own behind the title: the framed picture's band, drawn this
  // tall, would reach down behind the first row.
  UiKit::Picture(root, "Frame", "ui_panel_plain", kCentre, {0, 0}, {1180, 660}).raycastTarget = true;
  UiKit::Picture(root, "HeaderBand", "ui_band", kCentre, {0, 262}, {1080, 88});
  UiKit::Label(root, "Title", rt::TextKey{"settings.title"}, 56, kCentre, {0, 262}, {600, 76}, UiKit::kGold);
  UiKit::Bind(UiKit::IconButton(root, "CloseButton", "icon_close", UiKit::kRed, kCentre, {530, 270}, 100), home,
              [](Home& h) { h.Setting(false); });

  BuildVolumeRow(panel, "Music", rt::TextKey{"settings.music"}, VolumeSlider::Channel::Music, kFirstRow);
  VolumeSlider& effects = BuildVolumeRow(panel, "Effects", rt::TextKey{"settings.effects"}, VolumeSlider::Channel::Effects, kSecondRow);
  // The sample comes from the scene's SoundManager, which is why the sounds have to be built
  // before this panel.
  effects.sample = sounds.coinCollect;
  // The toggles are components of the panel, not of the buttons that drive them. Each one is given
  // its button's caption, so it has the text to change when the setting does.
  auto& language = panel.AddComponent<LanguageToggle>();
  rt::Button& languageButton = UiKit::TextButton(root, "LanguageButton", rt::TextKey{"language.setting"}, 30,
                                                 UiKit::kBlue, kCentre, {kLeftColumn, kThirdRow}, {500, 76});
  language.caption = &UiKit::Fit(*UiKit::CaptionOf(languageButton));
  UiKit::Bind(languageButton, language, [](LanguageToggle& t) { t.Cycle(); });

  auto& saver = panel.AddComponent<BatterySaverToggle>();
  rt::Button& saverButton = UiKit::TextButton(root, "BatterySaverButton", rt::TextKey{"settings.battery_off"}, 30, UiKit::kBlue,
                                              kCentre, {kRightColumn, kFirstRow}, {500, 90});
  saver.caption = &UiKit::Fit(*UiKit::CaptionOf(saverButton));
  UiKit::Bind(saverButton, saver, [](BatterySaverToggle& t) { t.Toggle(); });
  auto& larger = panel.AddComponent<LargerTextToggle>();
  rt::Button& largerButton = UiKit::TextButton(root, "LargerTextButton", rt::TextKey{"settings.larger_off"}, 30, UiKit::kBlue,
                                               kCentre, {kRightColumn, kSecondRow}, {500, 90});
  larger.caption = &UiKit::Fit(*UiKit::CaptionOf(largerButton));
  UiKit::Bind(largerButton, larger, [](LargerTextToggle& t) { t.Toggle(); });

  // The hints wrap rather than run into the buttons under them.
  UiKit::Label(root, "ResetHint", rt::TextKey{"settings.reset_hint"}, 24, kCentre,
               {kLeftColumn, -140}, {520, 110});
  rt::Button& resetLevels = UiKit::TextButton(root, "ResetLevelsButton", rt::TextKey{"settings.reset_levels"}, 34,
                                              UiKit::kOrange, kCentre, {kLeftColumn, -250}, {420, 90});
  UiKit::Fit(*UiKit::CaptionOf(resetLevels));
  // Both reset buttons act on the one ResetData passed in. Its popup is not attached yet at this
  // point; Build does that right after this panel is finished, before a press can arrive.
  UiKit::Bind(resetLevels, reset, [](ResetData& r) { r.Reset(); });
  UiKit::Label(root, "EraseHint", rt::TextKey{"settings.erase_hint"}, 24, kCentre, {kRightColumn, -140}, {520, 110});
  rt::Button& eraseAll = UiKit::TextButton(root, "EraseAllButton", rt::TextKey{"settings.erase_all"}, 34, UiKit::kRed,
                                           kCentre, {kRightColumn, -250}, {420, 90});
  UiKit::Fit(*UiKit::CaptionOf(eraseAll));
  UiKit::Bind(eraseAll, reset, [](ResetData& r) { r.ResetGame(); });
  return panel;
}

ConfirmPopup& BuildConfirm(rt::Transform& canvas) {
  rt::GameObject& panel = UiKit::Screen(canvas, MenuScene::kConfirm, true);
  rt::Transform& root = panel.transform();
  UiKit::Frame(root, "Frame", {0, 0}, {820, 380});
  // The popup is put on the canvas object and not on the panel it holds, so switching the panel
  // off leaves the component itself active and able to show the panel again.
  auto& popup = canvas.gameObject().AddComponent<ConfirmPopup>();
  popup.Panel = &panel;
  UiKit::Label(root, "Title", rt::TextKey{"confirm.title"}, 38, kCentre, {0, 130}, {700, 60}, UiKit::kGold);
  // The question starts empty because the resets share this one popup; the text has to be supplied
  // each time it is asked.
  popup.questionTxt = &UiKit::Label(root, "Question", "", 34, kCentre, {0, 30}, {740, 110}, UiKit::kCream);
  UiKit::Bind(UiKit::TextButton(root, "YesButton", rt::TextKey{"confirm.yes"}, 44, UiKit::kRed, kCentre, {-160, -100}, {260, 100}), popup,
              [](ConfirmPopup& p) { p.Yes(); });
  UiKit::Bind(UiKit::TextButton(root, "NoButton", rt::TextKey{"confirm.no"}, 44, UiKit::kGreen, kCentre, {160, -100}, {260, 100}), popup,
              [](ConfirmPopup& p) { p.No(); });
  return popup;
}

rt::GameObject& BuildLoading(rt::Transform& canvas, Home& home) {
  rt::GameObject& panel = UiKit::Screen(canvas, MenuScene::kLoading, false);
  rt::Transform& root = panel.transform();
  // Opaque and touch-taking: nothing of the menu is pressed while a load runs.
  auto& back = UiKit::Fill(root, "Back").gameObject().AddComponent<rt::Image>();
  back.color = UiKit::kNavy;
  back.raycastTarget = true;
  UiKit::Label(root, "Title", rt::TextKey{"loading.title"}, 56, kCentre, {0, 70}, {700, 80}, UiKit::kGold);
  // The bar and the percentage belong to `home`, not to the panel, so this has to run before
  // `home` can show the progress of a load.
  home.slider = &UiKit::Bar(root, "ProgressBar", UiKit::kGreen, kCentre, {0, -20}, {640, 44});
  home.progressText = &UiKit::Label(root, "ProgressText", "0%", 34, kCentre, {0, -90}, {300, 56}, UiKit::kCream);
  return panel;
}

void BuildFadeLayer(rt::Runtime& runtime) {
  rt::GameObject& canvas = MenuCanvas::Make(runtime, "FadeCanvas", 40);
  rt::GameObject& layer = UiKit::Fill(canvas.transform(), "BlackScreen").gameObject();
  auto& image = layer.AddComponent<rt::Image>();
  // The picture itself is fully black and the group's alpha decides how much of it shows: 0 at the
  // start shows nothing, 0.5 would darken the menu by half.
  image.color = {0.0f, 0.0f, 0.0f, 1.0f};
  image.raycastTarget = false;
  auto& group = layer.AddComponent<rt::CanvasGroup>();
  group.alpha = 0.0f;
  // This canvas is drawn over all the others, so if the layer took touches it would swallow every
  // press in the menu, even while it cannot be seen. The picture's raycastTarget is off for the
  // same reason.
  group.blocksRaycasts = false;
  layer.AddComponent<BlackScreenUI>();
}

}  // namespace

// Only records the builder under the scene's name; nothing is created until that scene is loaded.
void MenuScene::Register(rt::Runtime& runtime) { runtime.RegisterScene(kName, Build); }

void MenuScene::Build(rt::Runtime& runtime) {
  rt::Trace::Emit("scene", {{"name", runtime.activeScene().name}});
  // The menus are drawn at the full rate; only levels keep to the battery saver's.
  runtime.System<rt::SdlRenderer>().SetDrawRateCap(0);
  RunWideObjects::Ensure(runtime);
  MenuCanvas::Camera(runtime);
  // The reference is used again below, where the settings panel takes its sample sound from it.
  const SoundManager& sounds = SoundBank::BuildManager(runtime, "music_menu");

  rt::GameObject& homeCanvas = MenuCanvas::Make(runtime, kHome, 0);
  // The home component comes before the other screens because their builders bind buttons to it or
  // store widgets in it.
  auto& home = homeCanvas.AddComponent<Home>();
  BuildHome(homeCanvas.transform(), home);

  // The sorting orders decide what covers what: home 0, map 10, shop 11, settings 20, question 25,
  // loading 30, fade 40. A new screen needs a number between the ones it covers and the ones that
  // must cover it.
  home.MapUI = &MapBuilder::Build(MenuCanvas::Make(runtime, "MapCanvas", 10).transform(), home);
  home.ShopUI = &ShopBuilder::Build(MenuCanvas::Make(runtime, "ShopCanvas", 11).transform(), home);

  rt::GameObject& settingsCanvas = MenuCanvas::Make(runtime, "SettingsCanvas", 20);
  // ResetData has to exist before BuildSettings, which binds the two reset buttons to it.
  auto& reset = settingsCanvas.AddComponent<ResetData>();
  home.Settings = &BuildSettings(settingsCanvas.transform(), home, reset, sounds);
  // At 25 the question lies over the settings that raise it at 20, and still under the loading
  // panel at 30.
  reset.confirm = &BuildConfirm(MenuCanvas::Make(runtime, "ConfirmCanvas", 25).transform());
  home.Loading = &BuildLoading(MenuCanvas::Make(runtime, "LoadingCanvas", 30).transform(), home);
  BuildFadeLayer(runtime);
}

}  // namespace content
