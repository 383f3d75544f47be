#pragma once

namespace rt {
class GameObject;
}

/// A receiver that can be shocked.
class ICanShock {
 public:
  virtual ~ICanShock() = default;
  virtual void Shoking(float damage, rt::GameObject* instigator) = 0;
};
