#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace rt {
class GameObject;
}

/// The victory panel: when it first shows, it reveals the one to three stars the win earned
/// by the fortress's remaining health (more than 0 %, 50 % and 80 %, strictly; counted and
/// stored by the win), 0.6 seconds apart with their sounds, and then offers its buttons; the
/// next-level button only when there is a next level (the other two then centred).
class Menu_Victory : public rt::Behaviour {
 public:
  Menu_Victory() { ticks_ = false; }

  /// The panel's home, replay and next-level buttons.
  rt::Handle<rt::GameObject> Menu;
  rt::Handle<rt::GameObject> Restart;
  rt::Handle<rt::GameObject> Next;
  /// The three star pictures.
  rt::Handle<rt::GameObject> Star1;
  rt::Handle<rt::GameObject> Star2;
  rt::Handle<rt::GameObject> Star3;

  /// Hides the buttons and the stars.
  void OnCreate() override;
  /// Starts the star reveal.
  void Start() override;

  /// The share of the fortress's full health that each star needs more than.
  static constexpr float kStarHealth[3] = {0.0f, 0.5f, 0.8f};

  /// Stars a win earns with this fraction of the fortress's health left: above 0 one, above
  /// 0.5 two, above 0.8 three.
  static int StarsFor(float healthRatio);

 private:
  rt::Routine RevealStars();
  /// Moves the home and replay buttons to the middle of the row when there is no next level.
  void CentreWithoutNext();

  bool centred_ = false;
};
