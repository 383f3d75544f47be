#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

/// A one-shot animated effect: on each activation it takes a random size and a random look
/// and deactivates itself once its clip has played.
class AnimDisableAuto : public rt::Behaviour {
 public:
  AnimDisableAuto() { ticks_ = false; }

  /// Plays the effect; the animator on the same object when not set.
  rt::Handle<rt::Animator> anim;
  /// The clip whose length is the effect's lifetime; no such clip: it goes at once.
  std::string clipName = "clipTrigger";
  /// Range of the random scale, x and y drawn apart.
  rt::Vector2 minScale{0.5f, 0.5f};
  rt::Vector2 maxScale{1.0f, 1.0f};
  /// Candidate looks.
  std::vector<rt::SpriteRef> RandomSprite;
  /// Receives the random look.
  rt::Handle<rt::SpriteRenderer> SpriteRandom;
  /// The local scale on creation; its z is kept.
  rt::Vector3 oriSize{1.0f, 1.0f, 1.0f};

  /// Deactivates the object (the delayed call "Disable").
  void Disable();

  void OnCreate() override;
  /// Schedules "Disable" after the clip's length, then draws the scale and the look.
  void OnEnable() override;
};
