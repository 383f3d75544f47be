/*
 * Picks a sprite from the owner's current status effect and shows it after each frame's logic,
 * hiding it through alpha when there is none.
 */
#include "game/combat/EffectMark.h"

#include "game/combat/Enemy.h"

rt::SpriteRef EffectMark::MarkNow() const {
  if (!owner || owner->enemyState == ENEMYSTATE::DEATH) return nullptr;
  switch (owner->enemyEffect) {
    case ENEMYEFFECT::FREEZE:
      // A lightning stun is recorded as a freeze; only a real freeze raises "isFreezing".
      if (owner->anim && !owner->anim->GetBool("isFreezing")) return boltMark;
      return iceMark;
    case ENEMYEFFECT::POISON:
      return dropMark;
    case ENEMYEFFECT::BURNING:
      return flameMark;
    case ENEMYEFFECT::SHOKING:
      return boltMark;
    default:
      return nullptr;
  }
}

// Sets the mark at once, so the image does not show its initial sprite until the first LateUpdate.
void EffectMark::Start() { LateUpdate(); }

void EffectMark::LateUpdate() {
  if (!image) return;
  rt::SpriteRef mark = MarkNow();
  if (mark) image->sprite = mark;
  image->color.a = mark ? 1.0f : 0.0f;
}
