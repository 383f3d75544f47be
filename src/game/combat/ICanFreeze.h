#pragma once

#include "platform/core/GameObject.h"

/// A receiver that can be frozen.
class ICanFreeze {
 public:
  virtual ~ICanFreeze() = default;
  virtual void Freeze(rt::GameObject* instigator) = 0;
};
