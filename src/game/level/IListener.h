#pragma once

/// What hears the level's state changes from GameManager. Every listener implements every
/// handler; the last three are part of the contract but nothing broadcasts them. A handler
/// may be called twice for one change (a listener can be registered twice) and must not
/// add or remove listeners.
class IListener {
 public:
  virtual ~IListener() = default;
  /// The level started.
  virtual void IPlay() = 0;
  /// The level was won.
  virtual void ISuccess() = 0;
  virtual void IPause() = 0;
  virtual void IUnPause() = 0;
  /// The fortress fell.
  virtual void IGameOver() = 0;
  virtual void IOnRespawn() = 0;
  virtual void IOnStopMovingOn() = 0;
  virtual void IOnStopMovingOff() = 0;
};
