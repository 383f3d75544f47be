#pragma once

#include "platform/core/Component.h"

/// The least particle emitter the effects need: it knows when it has live particles, not
/// what they look like (nothing is drawn). Once played it emits for `duration` seconds of
/// scaled time (for ever when looping, until stopped), and each particle lives
/// `startLifetime` seconds, so the last one is gone that long after emission ends.
class ParticleSystem : public rt::Component {
 public:
  ParticleSystem() { ticks_ = false; }

  /// Seconds of emission after Play.
  float duration = 1.0f;
  /// Emits again and again until Stop.
  bool looping = false;
  /// Seconds each particle lives.
  float startLifetime = 1.0f;
  /// Plays on every activation.
  bool playOnAwake = true;

  /// Starts emitting now, from the beginning.
  void Play();
  /// Stops emitting now; particles already out live on.
  void Stop();
  /// Emitting or with particles still alive; with `withChildren`, also any particle
  /// system on an active child object.
  bool IsAlive(bool withChildren = true) const;

  /// Plays when playOnAwake.
  void OnEnable() override;
  /// Clears every particle: an inactive system has none.
  void OnDisable() override;

 private:
  bool SelfAlive() const;

  bool playing_ = false;
  double playedAt_ = 0.0;
  double stoppedAt_ = 0.0;
  bool stopped_ = false;
};
