#pragma once

#include <string>

namespace rt {
class GameObject;
class Runtime;
class Transform;
}  // namespace rt

namespace content {

/// What every screen outside the level stands on: a camera that clears to the menus' navy,
/// canvases laid out for 1280 x 720, and a full-screen picture behind them.
class MenuCanvas {
 public:
  MenuCanvas() = delete;

  /// "Main Camera", clearing to navy.
  static void Camera(rt::Runtime& runtime);
  /// A root canvas object; a higher `sortingOrder` draws over and takes touches first.
  static rt::GameObject& Make(rt::Runtime& runtime, const std::string& name, int sortingOrder);
  /// A picture over the whole parent that takes touches (nothing behind it reacts).
  static void Backdrop(rt::Transform& parent, const std::string& sprite);
};

}  // namespace content
