#pragma once

#include <optional>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace rt {
class GameObject;
class Selectable;
class UiSystem;
}  // namespace rt

namespace autoplay {

/// The level as a person sees it on the screen: where a widget can be pressed, where a spot
/// of the battlefield shows, which enemies are in view. Everything it answers is drawn on the
/// screen (a button's place and whether it is locked, an enemy's place); nothing hidden from
/// the player (wave tables, health of enemies, timers not shown) is read here. Made afresh
/// for each look, since the scene may have changed since the last one; what it gathers goes
/// into lists its maker keeps from look to look, so a look allocates nothing.
class ScreenView {
 public:
  /// `enemies`: where the enemies in view are gathered, at the first question of the look.
  explicit ScreenView(std::vector<rt::Vector3>& enemies);

  /// The level is being played: it has begun, has not ended and its clock runs (a paused
  /// level shows its pause panel).
  bool Playing() const;

  /// Where to press `widget`: the middle of its rectangle, when it is shown, not locked and
  /// the topmost thing there, so a press there reaches it. Nothing otherwise.
  std::optional<rt::Vector2> PressSpot(const rt::Selectable& widget) const;
  /// Where the battlefield point `world` shows on the screen, when it is in view and no
  /// widget lies over it (the interface would take a press there).
  std::optional<rt::Vector2> TapSpot(rt::Vector3 world) const;
  /// Whether `object` is drawn and lies in view.
  bool InView(const rt::GameObject& object) const;

  /// The fortress's health as its bar shows it, a share of the full bar (0 when broken);
  /// nothing without a fortress.
  std::optional<float> FortressHealth() const;

  /// The world positions of the living enemies in view, nearest the fortress first.
  const std::vector<rt::Vector3>& EnemiesInView() const;

 private:
  std::optional<rt::Vector2> ScreenPoint(rt::Vector3 world) const;

  rt::UiSystem* ui_ = nullptr;
  std::vector<rt::Vector3>& enemies_;
  mutable bool enemiesSeen_ = false;
};

}  // namespace autoplay
