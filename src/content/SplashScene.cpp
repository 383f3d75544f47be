#include "content/SplashScene.h"

#include "content/MenuCanvas.h"
#include "content/RunWideObjects.h"
#include "content/UiKit.h"
#include "game/ui/menus/FlashScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"

namespace content {

void SplashScene::Register(rt::Runtime& runtime) { runtime.RegisterScene(kName, Build); }

void SplashScene::Build(rt::Runtime& runtime) {
  rt::Trace::Emit("scene", {{"name", runtime.activeScene().name}});
  RunWideObjects::Ensure(runtime);
  MenuCanvas::Camera(runtime);
  rt::GameObject& canvas = MenuCanvas::Make(runtime, "SplashCanvas", 0);
  rt::Transform& root = canvas.transform();
  MenuCanvas::Backdrop(root, "menu_back");
  // The backdrop's castle takes the left quarter of the screen, whatever its width: logo,
  // title and bar stand in the middle of the sky to its right, clear of the tower.
  constexpr rt::Vector2 kRightOfTheCastle{0.63f, 0.5f};
  UiKit::Picture(root, "Logo", "splash_logo", kRightOfTheCastle, {0, 120}, {240, 240});
  UiKit::Label(root, "Title", rt::TextKey{"home.title"}, 68, kRightOfTheCastle, {0, -60}, {820, 100}, UiKit::kGold);

  rt::GameObject& loading = UiKit::Widget(root, kLoading, kRightOfTheCastle, {0, -200}, {700, 120}).gameObject();
  auto& flash = canvas.AddComponent<FlashScene>();
  flash.sceneLoad = "Menu";
  flash.LoadingObj = &loading;
  flash.slider = &UiKit::Bar(loading.transform(), "ProgressBar", UiKit::kGreen, {0.5f, 0.5f}, {0, 20}, {640, 44});
  flash.progressText =
      &UiKit::Label(loading.transform(), "ProgressText", "0%", 34, {0.5f, 0.5f}, {0, -40}, {300, 52}, UiKit::kCream);
}

}  // namespace content
