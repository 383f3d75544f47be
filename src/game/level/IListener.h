#pragma once

/// What hears the level's state changes from GameManager. Every handler does nothing unless
/// a listener overrides it; the last three are part of the contract but nothing broadcasts
/// them. A handler may be called twice for one change (a listener can be registered twice)
/// and must not add or remove listeners.
class IListener {
 public:
  virtual ~IListener() = default;
  /// The level started.
  virtual void IPlay() {}
  /// The level was won.
  virtual void ISuccess() {}
  virtual void IPause() {}
  virtual void IUnPause() {}
  /// The fortress fell.
  virtual void IGameOver() {}
  virtual void IOnRespawn() {}
  virtual void IOnStopMovingOn() {}
  virtual void IOnStopMovingOff() {}
};
