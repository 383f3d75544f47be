#pragma once

namespace rt {
class GameObject;
}

/// A receiver that can be set burning.
class ICanBurn {
 public:
  virtual ~ICanBurn() = default;
  virtual void Burning(float damage, rt::GameObject* instigator) = 0;
};
