#pragma once

#include <memory>
#include <vector>

#include "game/combat/ICanTakeDamage.h"
#include "game/level/FortrestLevel.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/render/SpriteRenderer.h"

/// The structure the player defends. Its health comes from the saved wall upgrades; every
/// hit lowers it, floats the number, updates the HUD bar, shakes the fortress and shows a
/// more damaged picture as the health falls through even bands. At zero health it calls
/// GameOver (again on every later hit). One per level scene; no static instance.
class TheFortrest : public rt::Behaviour, public ICanTakeDamage {
 public:
  /// The fortress levels in upgrade order; at least one.
  std::vector<FortrestLevel> fortrestLevels;
  /// Full health: the chosen level's base health plus extraHealth (after the first frame).
  float maxHealth = 0.0f;
  /// The pictures of the chosen level.
  std::vector<rt::SpriteRef> stateFortrestSprites;
  /// Health added by the bought extra: base health x StrongWallExtra.
  float extraHealth = 0.0f;
  /// Health left; may go below 0.
  float currentHealth = 0.0f;
  /// Shows the current picture.
  rt::Handle<rt::SpriteRenderer> fortrestSprite;
  /// Angular speed of the shake, radians per second of game time.
  float speed = 30.0f;
  /// Shake amplitude in world units.
  float amount = 0.5f;
  /// Shake duration in seconds of scaled time.
  float shakeTime = 0.3f;
  bool shakeX = false;
  bool shakeY = false;
  /// The rest position, taken on creation.
  rt::Vector2 startingPos{};
  /// The running shake, if any.
  rt::RoutineHandle ShakeCoDo;

  /// Only `damage` is used: no knock-back and no weapon effect on the fortress. A hit after
  /// the fall or the win is processed like any other.
  void TakeDamage(float damage, rt::Vector2 force, rt::Vector2 hitPoint, rt::GameObject* instigator, BODYPART bodyPart,
                  std::shared_ptr<const WeaponEffect> weaponEffect, WEAPON_EFFECT forceEffect) override;

  /// Takes the rest position, picks the fortress level from the saved wall upgrades and shows
  /// the intact picture.
  void OnCreate() override;
  /// Adds the bought extra health, fills the health and shows the full HUD bar.
  void Start() override;

 private:
  rt::Routine Shake(float duration);
  void ShowPicture(size_t index);
  void UpdateHealthbar();
  /// The base health of the chosen level, before the extra.
  float baseHealth_ = 0.0f;
};
