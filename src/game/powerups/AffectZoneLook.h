#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/render/SpriteRenderer.h"

class AffectZone;

/// The looks of a zone slot: its marker while it is offered as a choice, and the picture
/// of its spell while the zone works.
class AffectZoneLook : public rt::Behaviour {
 public:
  rt::Handle<AffectZone> zone;
  /// Shown while the slot waits for the tap.
  rt::Handle<rt::SpriteRenderer> marker;
  /// Shows the spell while the zone works.
  rt::Handle<rt::SpriteRenderer> effect;
  std::string lightingSprite;
  std::string frozenSprite;
  std::string poisonSprite;

  void LateUpdate() override;
};
