#include "game/fx/AnimDisableAuto.h"

#include "game/fx/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

void AnimDisableAuto::OnCreate() { oriSize = transform().localScale(); }

void AnimDisableAuto::OnEnable() {
  if (!anim) anim = GetComponent<rt::Animator>();
  // A pooled effect taken again while it still shows must not be cut short by its last
  // activation's call.
  CancelAllCalls();
  CallLater("Disable", AnimationHelper::getAnimationLength(anim.Get(), clipName), [this] { Disable(); });
  const float x = rt::Random::Range(minScale.x, maxScale.x);
  const float y = rt::Random::Range(minScale.y, maxScale.y);
  transform().SetLocalScale({x, y, oriSize.z});
  if (SpriteRandom && !RandomSprite.empty())
    SpriteRandom->sprite = RandomSprite[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(RandomSprite.size())))];
}

void AnimDisableAuto::Disable() { gameObject().SetActive(false); }
