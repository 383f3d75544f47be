/*
 * Answers from each hint's live active state, so hiding a hint is enough to pass the turn.
 */
#include "game/ui/level/HintTurns.h"

#include "platform/core/GameObject.h"

#include <algorithm>

void HintTurns::Register(rt::GameObject& hint) {
  std::erase_if(hints_, [](const rt::Handle<rt::GameObject>& h) { return !h; });
  if (std::none_of(hints_.begin(), hints_.end(), [&hint](const auto& h) { return h.Get() == &hint; }))
    hints_.emplace_back(&hint);
}

bool HintTurns::MayShow(const rt::GameObject& hint) {
  return std::none_of(hints_.begin(), hints_.end(), [&hint](const rt::Handle<rt::GameObject>& h) {
    // Objects gone since the last Register may still be listed; they block no one.
    const rt::GameObject* other = h.Get();
    return other != nullptr && other != &hint && other->activeInHierarchy();
  });
}
