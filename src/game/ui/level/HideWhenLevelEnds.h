#pragma once

#include "game/level/IListener.h"
#include "platform/core/Behaviour.h"

/// Hides its own object (and so everything under it) once the level is won or lost. Things
/// that only make sense while playing - the archer slots' add and upgrade markers - sit
/// under one, so they no longer float over the ruin or the won field, whatever they follow
/// on their own.
class HideWhenLevelEnds : public rt::Behaviour, public IListener {
 public:
  HideWhenLevelEnds() { ticks_ = false; }

  void ISuccess() override;
  void IGameOver() override;
};
