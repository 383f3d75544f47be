/*
 * Fetches the current level's backdrop on each activation; without definitions, a picture or a
 * renderer, the existing sprite stays.
 */
#include "game/fx/UpdateBackground.h"

#include "game/level/GameLevelSetup.h"
#include "platform/render/SpriteRenderer.h"

void UpdateBackground::OnEnable() {
  if (!GameLevelSetup::Instance) return;
  rt::SpriteRef background = GameLevelSetup::Instance->GetBackground();
  auto* renderer = GetComponent<rt::SpriteRenderer>();
  if (background && renderer) renderer->sprite = std::move(background);
}
