/*
 * Turns play, stop, volume and mute calls on a source into backend calls, reached through the
 * runtime's AudioSystem. Play copies the clip and loop flag, starts the backend and registers with
 * the system, whose per-frame Advance then moves the time on and ends clips that do not loop.
 * Disabling the source goes through the same Stop.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace rt {

namespace {
AudioSystem& SystemOf(const AudioSource& source) { return source.gameObject().runtime().System<AudioSystem>(); }
}  // namespace

float AudioSource::effectiveVolume() const {
  return mute_ ? 0.0f : volume_ * SystemOf(*this).groupVolume(mixGroup);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (playing_) SystemOf(*this).backend().SetClipVolume(*this, effectiveVolume());
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  if (playing_) SystemOf(*this).backend().SetClipVolume(*this, effectiveVolume());
}

bool AudioSource::CanPlay() {
  if (isActiveAndEnabled()) return true;
  // Once per source: a scene that keeps asking a disabled source would flood the log.
  if (!warnedInactive_) {
    warnedInactive_ = true;
    Log::Warning("Audio: the audio source on \"" + name() + "\" is disabled or its object inactive; nothing plays");
  }
  return false;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  // Comes before the null check, so playing with no clip still ends the old one.
  Stop();
  if (!clip) return;
  AudioSystem& system = SystemOf(*this);
  playing_ = true;
  playingClip_ = clip;
  playingLoop_ = loop;
  time_ = 0.0f;
  startFrame_ = Time::frameCount();
  system.backend().StartClip(*this, playingClip_, playingLoop_, effectiveVolume());
  system.Track(*this);
}

void AudioSource::Stop() {
  // Reset even when nothing plays, ahead of the early return.
  time_ = 0.0f;
  if (!playing_) return;
  playing_ = false;
  playingClip_.reset();
  SystemOf(*this).backend().StopClip(*this);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay()) return;
  // The clamp comes before the group volume: 0.5 scaled by 3 gives 1, and a group at 0.4 makes it
  // 0.4, not 0.6.
  float v = mute_ ? 0.0f
                  : std::clamp(volume_ * volumeScale, 0.0f, 1.0f) *
                        SystemOf(*this).groupVolume(MixBus::Group::Effects);
  SystemOf(*this).backend().PlayOneShot(oneShot, v);
}

void AudioSource::Advance(float unscaledSeconds) {
  if (!playing_ || startFrame_ == Time::frameCount()) return;
  float length = playingClip_->length();
  time_ += unscaledSeconds;
  if (playingLoop_) {
    // Keeps the overshoot: 2.2 s into a 2 s loop becomes 0.2. A zero length would make fmod return
    // NaN.
    time_ = length > 0.0f ? std::fmod(time_, length) : 0.0f;
  } else if (time_ >= length) {
    Stop();
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace rt
