#pragma once

#include "platform/core/GameObject.h"

/// A receiver that can be shocked.
class ICanShock {
 public:
  virtual ~ICanShock() = default;
  virtual void Shoking(float damage, rt::GameObject* instigator) = 0;
};
