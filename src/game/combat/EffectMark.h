#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

class Enemy;

/// A small mark above a combatant that names its status effect by shape as well as by
/// colour - a crystal for a freeze, a bolt for a lightning stun or a shock, a drop for
/// poison, a flame for a burn - so an effect reads without telling colours apart. The mark
/// is a child of the combatant: it follows, turns and deactivates with it. It looks at the
/// effect after the frame's logic and shows nothing when there is none or the combatant is
/// dead.
class EffectMark : public rt::Behaviour {
 public:
  /// The combatant whose effect is shown.
  rt::Handle<Enemy> owner;
  /// Draws the mark; its sprite is swapped, and it is hidden by a clear colour.
  rt::Handle<rt::SpriteRenderer> image;
  rt::SpriteRef iceMark;
  rt::SpriteRef boltMark;
  rt::SpriteRef dropMark;
  rt::SpriteRef flameMark;

  /// The mark for the owner's effect now; nullptr for none.
  rt::SpriteRef MarkNow() const;

  void Start() override;
  void LateUpdate() override;
};
