#pragma once

#include <string>
#include <string_view>

namespace app {

/// Where a thing the player presses is on the screen now, found by its object's name, so a
/// page's tests press the controls where the game draws them, wherever a layout puts them.
/// A widget answers with its rectangle; an object of the battlefield with the screen box of
/// its collider (its position alone without one). Pixels of the drawing surface, counted
/// from its top-left corner as a page counts its canvas.
struct ControlPlace {
  bool found = false;
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  /// A press on the middle would reach it now: a widget that is interactable and the
  /// topmost thing there, or a spot of the battlefield in view with no widget over it.
  bool pressable = false;

  /// `path` names an active object, then optionally children below it by their names
  /// ("Pack0/BuyButton"). Not found when there is no such object, or it is a battlefield
  /// object and no camera shows the battlefield.
  static ControlPlace Of(std::string_view path);

  /// {"found":true,"left":..,"top":..,"width":..,"height":..,"pressable":..}, or
  /// {"found":false}.
  std::string Json() const;
};

}  // namespace app
