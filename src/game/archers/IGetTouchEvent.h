#pragma once

/// What a battlefield object does when the player touches it (GetTouchListener hands every
/// touch to each touched receiver). The object needs a collider to be found.
class IGetTouchEvent {
 public:
  virtual ~IGetTouchEvent() = default;
  virtual void TouchEvent() = 0;
};
