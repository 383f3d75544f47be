#pragma once

namespace rt {
class GameObject;
}

/// A receiver that can be frozen.
class ICanFreeze {
 public:
  virtual ~ICanFreeze() = default;
  virtual void Freeze(rt::GameObject* instigator) = 0;
};
