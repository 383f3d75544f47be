#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"

/// The settings kept for the whole run: the shop's prices, the design resolution the
/// battlefield camera keeps, the target frame rate, the frame-time overlay, the full data
/// reset and the developer shortcuts. One per run: a second one created (the first scene
/// loaded again) removes itself at once, so nothing it does happens twice.
///
/// Developer shortcuts, on the frame the letter goes down while Left Ctrl is held:
///   Ctrl+G  999999 coins more          Ctrl+A  LevelPass = 999999
///   Ctrl+U  LevelPass = 999, then the first scene
///   Ctrl+R  erase the save, then the first scene
/// In a level, GameManager answers Ctrl+U and Ctrl+R itself; then GameMode leaves those two
/// alone, so each key has one effect wherever it is pressed.
class GameMode : public rt::Behaviour {
 public:
  /// The run's settings, or none.
  static inline rt::Handle<GameMode> Instance;

  int upgradeFortressPrice = 1000;
  int doubleArrowPrice = 1000;
  int poisonArrowPrice = 1000;
  int freezeArrowPrice = 1000;
  bool showInfor = true;
  /// Design resolution; the battlefield camera keeps the visible width of
  /// orthographicSize x (x / y).
  rt::Vector2 resolution{1280.0f, 720.0f};
  int setFPS = 60;
  /// Smoothed real frame time in seconds; 0 until a frame has passed.
  float deltaTime = 0.0f;

  /// Erases every saved value (in one transaction) and loads the first scene.
  void ResetDATA();

  void OnCreate() override;
  void Start() override;
  void Update() override;
};
