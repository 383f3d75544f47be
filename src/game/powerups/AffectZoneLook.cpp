/*
 * Mirrors the zone's isActived flag into two renderers each frame, so the marker and the spell
 * picture are never enabled together.
 */
#include "game/powerups/AffectZoneLook.h"

#include "game/powerups/AffectZone.h"
#include "platform/render/SpriteLibrary.h"

void AffectZoneLook::LateUpdate() {
  if (!zone) return;
  const bool working = zone->isActived;
  if (marker) marker->SetEnabled(!working);
  if (!effect) return;
  effect->SetEnabled(working);
  if (!working) return;
  const std::string& name = zone->zoneType == AffectZoneType::Lighting ? lightingSprite
                            : zone->zoneType == AffectZoneType::Frozen ? frozenSprite
                                                                       : poisonSprite;
  // Skips the library lookup while the sprite of the current spell is already in place.
  if (!effect->sprite || effect->sprite->name != name) effect->sprite = rt::SpriteLibrary::Get(name);
}
