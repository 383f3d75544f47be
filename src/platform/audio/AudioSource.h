#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixBus.h"
#include "platform/core/Component.h"

namespace rt {

/// Plays sounds for its object: one clip that can loop (music), and one-shots on top
/// (effects). What is heard goes to the audio backend of the runtime's AudioSystem.
class AudioSource : public Component {
 public:
  AudioSource() { ticks_ = false; }

  AudioClipRef clip;
  bool loop = false;
  /// Plays `clip` when the object becomes active.
  bool playOnAwake = false;
  /// The mix group its clip is heard on (one-shots are always effects); read when a clip starts.
  MixBus::Group mixGroup = MixBus::Group::Effects;

  float volume() const { return volume_; }
  /// Clamped to 0..1; changes a playing clip at once.
  void SetVolume(float v);
  bool mute() const { return mute_; }
  /// A muted source keeps playing silently.
  void SetMute(bool m);

  /// What the clip is heard at: volume() times the player's volume of its mix group
  /// (AudioSystem::groupVolume), or 0 when muted.
  float effectiveVolume() const;

  /// Starts `clip` from the beginning (looping when `loop`), replacing what the source
  /// played. Without a clip it only stops. Refused with a warning (once per source) while
  /// the source is disabled or its object inactive.
  void Play();
  /// Stops the clip and rewinds to 0; one-shots already started play out.
  void Stop();
  /// Plays `oneShot` once on top of whatever plays, at volume() * volumeScale clamped to
  /// 0..1, times the player's effects volume (0 when muted). A null clip does nothing; refused like Play while disabled.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  /// Whether a clip started by Play is playing (a one-shot does not count). A clip that
  /// does not loop stops by itself after its length.
  bool isPlaying() const { return playing_; }
  /// Seconds into the playing clip; 0 when stopped.
  float time() const { return time_; }
  /// The clip Play started (changing `clip` afterwards does not change it), or nullptr.
  const AudioClipRef& playingClip() const { return playingClip_; }
  /// Whether the playing clip was started looping.
  bool playingLoop() const { return playingLoop_; }

  /// Called by the audio system once a frame with unscaled time; the frame in which the
  /// clip was started does not count, since the sound began at its end.
  void Advance(float unscaledSeconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float volume_ = 1.0f;
  bool mute_ = false;
  bool playing_ = false;
  float time_ = 0.0f;
  AudioClipRef playingClip_;
  bool playingLoop_ = false;
  int startFrame_ = -1;
  bool warnedInactive_ = false;

  bool CanPlay();
};

}  // namespace rt
